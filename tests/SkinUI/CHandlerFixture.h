/*
 * Sets up a handler with its log, parser and skin host, without opening a window, for tests that
 * call the handler directly instead of parsing a skin text. A test passes attributes in with
 * Attributes(), registers referenced names with Use(), and looks up what the handler published in
 * the model with Param(), ConstParam() or Exists().
 */
#pragma once

#include "Zorvik/Containers/CNamedAttributes.h"
#include "Zorvik/CoreUtilities/CMemMessageLog.h"
#include "Zorvik/DataModel/Objects/CaptureInterfaces.h"
#include "Zorvik/SkinEngine/CSkinParser.h"
#include "Zorvik/DataModel/AppEngine/IAppObjectsDictionary.h"
#include "Zorvik/DataModel/AppEngine/ISkinModel.h"
#include "Zorvik/SkinEngine/ISkinModelExposure.h"
#include "Zorvik/SkinEngine/UI/CSkinUIElementsHandler.h"

#include "Platform/Backends/Headless/CHeadlessDriver.h"
#include "SkinUI/CTestSkinWidget.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <utility>

// A handler building into a test skin host, for the attribute readers: attributes are given as
// name and value pairs, and the names the skin refers to are given directly.
class CHandlerFixture : public ::testing::Test {
protected:
    using Pairs = std::initializer_list<std::pair<const char*, const char*>>;

    static Zorvik::Containers::CNamedAttributes Attributes(Pairs pairs)
    {
        Zorvik::Containers::CNamedAttributes attributes;
        for (const auto& [name, value] : pairs)
            attributes.SetAttribute(name, value);
        return attributes;
    }

    Zorvik::AppEngine::ISkinModel& Model() { return host.skinData.GetModel(); }
    void Use(std::initializer_list<const char*> names)
    {
        for (const char* name : names)
            Model().GetUsedNames()->AddName(name);
    }
    Zorvik::DataModel::Objects::ICaptureParam* Param(const char* name)
    {
        return Model().GetObjects()->GetParam(name, false);
    }
    Zorvik::DataModel::Objects::IConstCaptureParam* ConstParam(const char* name)
    {
        return Model().GetObjects()->GetConstParam(name, false);
    }
    bool Exists(const char* name) { return Model().GetObjects()->GetObject(name, false) != nullptr; }

    // Clears the skin while the handler, host and log still exist. Members of a derived fixture
    // are already gone by then, so one whose controls are connected to the skin must clear it in
    // its own destructor.
    ~CHandlerFixture() override { host.skinData.Clear(); }

    Platform::Headless::CHeadlessDriver driver;
    Zorvik::CoreUtilities::CMemMessageLog log;
    Zorvik::AppEngine::CSkinParser parser{&log};
    CTestSkinWidget host;
    // Declared last because it is built from the log, parser and host above; it is also destroyed
    // before them.
    Zorvik::AppEngine::CSkinUIElementsHandler handler{log, parser, host.skinData, &host};
};
