/*
 * Provides the base for tests that feed elements to the factory and look at the resulting model.
 * The fixture is also a script engine factory: once a test installs it, scripts become commands
 * that append their text to ranScripts, so a test can check which scripts ran and in what order.
 * Log, parser, model and factory come from the inherited factory fixture.
 */
#pragma once

#include "Zorvik/Core/ICommand.h"
#include "Zorvik/CoreUtilities/CMemMessageLog.h"
#include "Zorvik/DataModel/Objects/CaptureInterfaces.h"
#include "Zorvik/Core/IMessageLog.h"
#include "Zorvik/SkinEngine/CSkinModel.h"
#include "Zorvik/SkinEngine/CSkinModelFactory.h"
#include "Zorvik/DataModel/AppEngine/IAppObjectsDictionary.h"
#include "Zorvik/SkinEngine/IAppScriptEngine.h"

#include "SkinEngine/SkinModelFactoryFixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace ZorvikTest {

// Compiles every script but "broken" into a command that records its text when it runs.
class CRecordingEngine : public Zorvik::AppEngine::IAppScriptEngine {
public:
    // The engine only refers to the list, so the list must outlive it and every command it makes.
    explicit CRecordingEngine(std::vector<std::string>& ran) : m_ran(ran) {}
    bool CompileScripts(Zorvik::Core::IMessageLog*) override { return true; }
    Zorvik::Core::ICommand* CreateScriptCommand(const char* script, const char*, const Zorvik::AppEngine::CTextSource&) override
    {
        // A null command stands for a script that does not compile, which lets a test reach that
        // path without a real engine.
        if (std::string(script) == "broken")
            return nullptr;
        struct CScript : Zorvik::Core::ICommand {
            // The text is copied, so the command does not depend on the caller's pointer when it
            // runs later.
            CScript(std::vector<std::string>& ran, const char* text) : ran(ran), text(text) {}
            bool Execute() override
            {
                ran.push_back(text);
                return true;
            }
            std::vector<std::string>& ran;
            std::string text;
        };
        return new CScript(m_ran, script);
    }
    bool LoadScriptText(const char*, const char*, Zorvik::Core::IMessageLog*, const Zorvik::AppEngine::CTextSource&) override { return true; }
    bool LoadScriptFile(const char*, Zorvik::Core::IMessageLog*) override { return true; }
    // This is the one stub that refuses; the others report success without doing anything.
    bool EnableExtension(const char*) override { return false; }
    bool PreCompile(const Zorvik::Runtime::IConstDynamicObjectsDictionary&, Zorvik::Core::IMessageLog*) override { return true; }
    bool Build(const Zorvik::Runtime::IConstDynamicObjectsDictionary&, int) override { return true; }
    bool DeclareObjectClass(const char*, const char*) override { return true; }
    void Disconnect() override {}

private:
    std::vector<std::string>& m_ran;
};

// A factory filling a model that uses every name, with a script engine of recording scripts
// once a test sets this fixture as the engine factory.
class CModelElementFixture : public ::testing::Test,
                             public Zorvik::AppEngine::IAppScriptEngineFactory,
                             public Zorvik::Tests::CSkinModelFactoryFixture {
protected:
    CModelElementFixture() { model.GetUsedNames()->AddName("*"); }
    // Clearing here, in the destructor's body, comes before ranScripts is destroyed, so commands
    // released with the model's contents never outlive the list they refer to.
    ~CModelElementFixture() override { model.Clear(); }

    // Every engine records into the same list, so scripts from several engines appear in the order
    // they ran.
    Zorvik::AppEngine::IAppScriptEngine* CreateScriptEngine() override { return new CRecordingEngine(ranScripts); }

    double ParamValue(const char* name) { return model.GetObjects()->GetConstParam(name, true)->GetValue(); }
    const Zorvik::DataModel::Objects::IConstParamInfo& ParamInfo(const char* name)
    {
        return model.GetObjects()->GetConstParam(name, true)->GetInfo();
    }
    // The errors logged so far, the build's announcements left out.
    std::vector<std::string> Errors() { return Zorvik::Tests::MessagesOf(log, Zorvik::Core::kMessageError); }

    std::vector<std::string> ranScripts;
};

} // namespace ZorvikTest
