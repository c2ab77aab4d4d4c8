#pragma once

#include "Zorvik/AngelScriptEngine/OptionalScriptAPIs.h"
#include "Zorvik/AppEngineAngelScript/OpenGL/RegisterOpenGL.h"

#include "SkinScripting/ScriptEngineFixture.h"

#include "Platform/GL/CEglContexts.h"

#include <cstdint>
#include <string>

namespace ZorvikTests {

// A skin script engine that has the OpenGL binding to give, with probes: small functions built
// into a module of their own and run at once.
class COpenGLScriptFixture : public CScriptEngineFixture {
protected:
    void SetUp() override
    {
        Zorvik::AngelScriptEngine::SetOptionalScriptBinding("OpenGL", &Zorvik::AppEngineAngelScript::RegisterOpenGL);
        CScriptEngineFixture::SetUp();
    }
    void TearDown() override
    {
        CScriptEngineFixture::TearDown();
        Zorvik::AngelScriptEngine::SetOptionalScriptBinding("OpenGL", previous);
    }

    AngelScript::asIScriptEngine* Script() { return engine.GetHost().GetEngine(); }

    // The build result of the code as a module.
    int BuildProbe(const std::string& code)
    {
        AngelScript::asIScriptModule* module = Script()->GetModule("probe", AngelScript::asGM_ALWAYS_CREATE);
        module->AddScriptSection("probe", code.c_str());
        return module->Build();
    }
    // The value of a uint expression; failing the test when it does not compile.
    std::uint32_t Evaluate(const std::string& expression)
    {
        std::uint32_t value = 0xDEADBEEFu;
        Execute("uint probe() { return " + expression + "; }", &value);
        return value;
    }
    // Runs the statements: the script exception's text, or "" when none was raised.
    std::string Run(const std::string& statements)
    {
        return Execute("void probe() { " + statements + " }", nullptr);
    }

    Zorvik::AngelScriptEngine::TScriptBindingRegistration previous =
        Zorvik::AngelScriptEngine::GetOptionalScriptBinding("OpenGL");

private:
    std::string Execute(const std::string& code, std::uint32_t* result)
    {
        if (BuildProbe(code) < 0) {
            ADD_FAILURE() << "does not compile: " << code;
            return "not compiled";
        }
        AngelScript::asIScriptContext* context = Script()->CreateContext();
        context->Prepare(Script()->GetModule("probe")->GetFunctionByName("probe"));
        const int executed = context->Execute();
        std::string exception;
        if (executed == AngelScript::asEXECUTION_EXCEPTION)
            exception = context->GetExceptionString();
        else if (result != nullptr)
            *result = context->GetReturnDWord();
        context->Release();
        return exception;
    }
};

// An EGL context current on the test's thread while the object lives.
class CCurrentGLContext {
public:
    CCurrentGLContext()
    {
        m_context = Platform::CEglContexts::GetInstance().Create(0, 1);
        current = Platform::CEglContexts::GetInstance().MakeCurrent(m_context, 1, 16, 16);
    }
    ~CCurrentGLContext()
    {
        Platform::CEglContexts::GetInstance().Release();
        Platform::CEglContexts::GetInstance().Delete(m_context);
    }
    CCurrentGLContext(const CCurrentGLContext&) = delete;
    CCurrentGLContext& operator=(const CCurrentGLContext&) = delete;

    bool current = false;

private:
    Platform::HGLRC m_context = nullptr;
};

} // namespace ZorvikTests
