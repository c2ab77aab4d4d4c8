#pragma once

#include "Zorvik/AppEngineAngelScript/CASAppScriptEngine.h"
#include "Zorvik/Core/ICommand.h"
#include "Zorvik/CoreUtilities/CMemMessageLog.h"
#include "Zorvik/DataModel/CModelObjectBuilder.h"
#include "Zorvik/DataModel/Objects/CCaptureParam.h"
#include "Zorvik/Runtime/CDynamicObject.h"
#include "Zorvik/Runtime/CDynamicObjectsDictionary.h"
#include "Zorvik/Runtime/InterfaceOf.h"

#include "SkinScripting/TextSourceAt.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace ZorvikTests {

// A skin script engine over a dictionary of model objects, set up as the skin model factory
// drives it: objects added, the view declared and built, then scripts compiled.
class CScriptEngineFixture : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(engine.Init()); }

    // A writable parameter in [0, 1] under the id.
    Zorvik::DataModel::Objects::CCaptureParam& AddParam(const char* id)
    {
        auto* param = new Zorvik::DataModel::Objects::CCaptureParam;
        param->GetWritableInfo().SetMax(1.0);
        objects.AddObject(id,
                          Zorvik::DataModel::CModelObjectBuilder().BuildObject(
                              static_cast<Zorvik::DataModel::Objects::ICaptureParam*>(param), 1, 0),
                          true);
        return *param;
    }

    double ValueOf(const char* id)
    {
        auto* param = Zorvik::Runtime::InterfaceOf<Zorvik::DataModel::Objects::ICaptureParam>(objects.GetObject(id));
        return param != nullptr ? param->GetValue() : -1.0;
    }

    void BuildView()
    {
        ASSERT_TRUE(engine.PreCompile(objects, &log));
        ASSERT_TRUE(engine.Build(objects, 0));
    }

    // A command of the engine, owned by the test.
    Zorvik::Core::ICommand* AddCommand(const char* code, const char* substitution = nullptr,
                                       const char* section = "skin.xml", int lineOffset = 0)
    {
        commands.emplace_back(engine.CreateScriptCommand(code, substitution, SourceAt(section, lineOffset)));
        return commands.back().get();
    }

    int CountMessages(const Zorvik::CoreUtilities::CMemMessageLog& messages, const char* text) const
    {
        int count = 0;
        for (int i = 0; i < messages.GetMessageCount(); ++i)
            count += std::string(messages.GetMessageAt(i)->text.GetString()).find(text) != std::string::npos ? 1 : 0;
        return count;
    }

    std::string AllMessages() const
    {
        std::string text;
        for (int i = 0; i < log.GetMessageCount(); ++i)
            text += std::string("\n") + log.GetMessageAt(i)->text.GetString();
        return text;
    }

    // As the skin model tears down: objects outlive the engine's reset, commands outlive it.
    void TearDown() override { engine.Disconnect(); }

    Zorvik::Runtime::CDynamicObjectsDictionary objects;
    Zorvik::CoreUtilities::CMemMessageLog log;
    Zorvik::AppEngineAngelScript::CASAppScriptEngine engine;
    std::vector<std::unique_ptr<Zorvik::Core::ICommand>> commands;
};

} // namespace ZorvikTests
