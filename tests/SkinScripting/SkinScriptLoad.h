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

// One skin's script side as the skin model drives it: its objects, its engine, its commands.
struct CSkin {
    CSkin() { EXPECT_TRUE(engine.Init()); }
    ~CSkin() { engine.Disconnect(); }

    using ICaptureParam = Zorvik::DataModel::Objects::ICaptureParam;

    // A writable parameter in [0, 100] under the id.
    void AddParam(const char* id)
    {
        auto* param = new Zorvik::DataModel::Objects::CCaptureParam;
        param->GetWritableInfo().SetMax(100.0);
        objects.AddObject(
            id, Zorvik::DataModel::CModelObjectBuilder().BuildObject(static_cast<ICaptureParam*>(param), 1, 0), true);
    }

    double ValueOf(const char* id)
    {
        auto* param = Zorvik::Runtime::InterfaceOf<ICaptureParam>(objects.GetObject(id));
        return param != nullptr ? param->GetValue() : -1.0;
    }

    // Declares and builds the view over the objects added, loads the section (when there is
    // one) and makes the commands (kept in their order), then compiles: true when all compiled.
    bool Load(const char* section, const std::vector<const char*>& scripts)
    {
        EXPECT_TRUE(engine.PreCompile(objects, &log));
        EXPECT_TRUE(engine.Build(objects, 0));
        if (section != nullptr) {
            EXPECT_TRUE(engine.LoadScriptText("skin.xml#1", section, &log, SourceAt("skin.xml")));
        }
        for (const char* script : scripts)
            commands.emplace_back(engine.CreateScriptCommand(script, nullptr, SourceAt("skin.xml")));
        return engine.CompileScripts(&log);
    }

    // The skin model's reset and a new load, as a closed editor opened again does it.
    void Reopen()
    {
        engine.Disconnect();
        commands.clear();
        log.Clear();
        ASSERT_TRUE(engine.Init());
    }

    std::string AllMessages() const
    {
        std::string text;
        for (int i = 0; i < log.GetMessageCount(); ++i)
            text += std::string("\n") + log.GetMessageAt(i)->text.GetString();
        return text;
    }

    Zorvik::Runtime::CDynamicObjectsDictionary objects;
    Zorvik::CoreUtilities::CMemMessageLog log;
    Zorvik::AppEngineAngelScript::CASAppScriptEngine engine;
    std::vector<std::unique_ptr<Zorvik::Core::ICommand>> commands;
};

// A script counting its runs into the parameter "gain".
inline const char kCounter[] = "int counter = 0;";
inline const char kCount[] = "counter++; gain = counter;";

} // namespace ZorvikTests
