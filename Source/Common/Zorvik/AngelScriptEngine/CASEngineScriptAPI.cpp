/*
 * Gives scripts their global functions and the counted type "bytecode", and turns what the library
 * reports into lines of the current log. Code given as text is either compiled and run at once
 * through ExecuteString, or compiled into a snippet held by a "bytecode" handle for a later exec
 * or eval. Expressions are first wrapped so that they return an any handle. A script sees failure
 * as false or a null handle. Optional bindings are added on request, inside a registration group
 * that StartOver can remove.
 */
#include "Zorvik/AngelScriptEngine/CASEngine.h"

#include "Zorvik/AngelScriptEngine/CASScript.h"
#include "Zorvik/AngelScriptEngine/OptionalScriptAPIs.h"
#include "Zorvik/AngelScriptEngine/ScriptStringArguments.h"
#include "Zorvik/Core/CCharString.h"
#include "Zorvik/Core/IMessageLog.h"
#include "Zorvik/Core/IntToText.h"
#include "Zorvik/Core/RefCountItem.h"
#include "Zorvik/CoreUtilities/CMessageLocation.h"

#include <cstdio>
#include <cstring>

using namespace AngelScript;

namespace Zorvik::AngelScriptEngine {

namespace {

// The script type "bytecode": a counted holder of a snippet, which dies with the last reference.
using TBytecode = Core::RefCountItem<IASScript*>;

IASScript* GetBytecodeScript(const void* bytecode)
{
    return bytecode != nullptr ? static_cast<const TBytecode*>(bytecode)->GetItem() : nullptr;
}

// A failed compilation gives no script and so a null handle, which exec and eval later answer with
// false and null.
void* MakeBytecode(IASScript* script)
{
    return script != nullptr ? new TBytecode(script) : nullptr;
}

// Row 3 and column 5 of section "a.as" add " in a.as(3:5)" to the line.
void AppendPosition(Core::CCharString& line, const char* section, int row, int column)
{
    Core::CCharString number;
    line.Append(" in ");
    line.Append(section);
    line.Append("(");
    Core::IntToText(row, number);
    line.Append(number);
    line.Append(":");
    Core::IntToText(column, number);
    line.Append(number);
    line.Append(")");
}

} // namespace

// Code that contains "return" anywhere is used unchanged, so it has to return the any handle
// itself. Other code is taken as one expression: "1 + 2;" becomes "return any(1 + 2);". Null
// counts as empty text.
std::string MakeEvaluationText(const char* code)
{
    std::string text = code != nullptr ? code : "";
    if (text.find("return") != std::string::npos)
        return text;
    // A closing semicolon would otherwise end up inside the parentheses of any(...) and break the
    // expression.
    if (!text.empty() && text.back() == ';')
        text.pop_back();
    return "return any(" + text + ");";
}

// Every registration is checked: a binding that failed to register would leave scripts
// compiling against an API that is not all there.
bool CASEngine::RegisterScriptAPI()
{
    bool registered = true;
    // One negative result keeps the total false, while the remaining registrations are still
    // attempted.
    auto check = [&registered](int result) { registered = registered && result >= 0; };
    check(m_engine->RegisterGlobalFunction("void print(const string &in)", asMETHOD(CASEngine, Print),
                                           asCALL_THISCALL_ASGLOBAL, this));
    check(m_engine->RegisterGlobalFunction("double rand(double min=0,double max=1)", asMETHOD(CASEngine, Rand),
                                           asCALL_THISCALL_ASGLOBAL, this));
    // The type has to exist before the functions below name it in their declarations; likewise
    // "string" and "any" must be registered before this method runs.
    check(m_engine->RegisterObjectType("bytecode", 0, asOBJ_REF));
    check(m_engine->RegisterObjectBehaviour("bytecode", asBEHAVE_ADDREF, "void f()", asMETHOD(TBytecode, AddRef),
                                            asCALL_THISCALL));
    check(m_engine->RegisterObjectBehaviour("bytecode", asBEHAVE_RELEASE, "void f()", asMETHOD(TBytecode, Release),
                                            asCALL_THISCALL));
    check(m_engine->RegisterGlobalFunction("bool exec(const string &in)", asMETHOD(CASEngine, ExecText),
                                           asCALL_THISCALL_ASGLOBAL, this));
    check(m_engine->RegisterGlobalFunction("bool exec(const bytecode &in)", asMETHOD(CASEngine, ExecBytecode),
                                           asCALL_THISCALL_ASGLOBAL, this));
    check(m_engine->RegisterGlobalFunction("bytecode@ compile(const string &in)", asMETHOD(CASEngine, CompileText),
                                           asCALL_THISCALL_ASGLOBAL, this));
    check(m_engine->RegisterGlobalFunction("any@ eval(const string &in)", asMETHOD(CASEngine, EvalText),
                                           asCALL_THISCALL_ASGLOBAL, this));
    check(m_engine->RegisterGlobalFunction("any@ eval(const bytecode &in)", asMETHOD(CASEngine, EvalBytecode),
                                           asCALL_THISCALL_ASGLOBAL, this));
    check(m_engine->RegisterGlobalFunction("bytecode@ compileEval(const string &in)",
                                           asMETHOD(CASEngine, CompileEvalText), asCALL_THISCALL_ASGLOBAL, this));
    return registered;
}

// Asking again for a binding already present returns true without registering it twice. An unknown
// name, or one with no registration function, gives false and leaves the flag unset, so a later
// request tries again.
bool CASEngine::RegisterOptionalAPI(const char* name)
{
    if (name == nullptr || m_engine == nullptr)
        return false;
    bool* registered = nullptr;
    if (std::strcmp(name, "OpenGL") == 0)
        registered = &m_openGLRegistered;
    else if (std::strcmp(name, "Zv::Graphics") == 0)
        registered = &m_graphicsRegistered;
    else
        return false;
    if (!*registered)
    {
        const TScriptBindingRegistration registration = GetOptionalScriptBinding(name);
        if (registration != nullptr)
        {
            // Opened before the binding registers anything, so that all of it lands in the group;
            // the group ends with this block.
            CRegistrationGroup group(*this);
            registration(m_engine);
            *registered = true;
        }
    }
    return *registered;
}

// Without a log the text goes to standard output as it is, with no line end added; the "%s" keeps
// percent signs in it from being read as a format.
void CASEngine::Print(const std::string& argument)
{
    const char* text = GetScriptStringText(&argument);
    if (m_log != nullptr)
        m_log->LogMessage(Core::kMessageInformation, text, 0);
    else if (text[0] != '\0')
        std::printf("%s", text);
}

// A draw of 0 gives min and one of 4294967295 gives max, so both ends can occur.
double CASEngine::Rand(double min, double max)
{
    return min + (max - min) * static_cast<double>(m_random()) / 4294967295.0;
}

// Type 0 compiles the code as a void function. Only a finished run returns 0; a failed
// compilation, an exception or an abort makes this false.
bool CASEngine::ExecText(const std::string& code)
{
    return ExecuteString(GetScriptStringText(&code), nullptr, 0) == 0;
}

bool CASEngine::ExecBytecode(const void* bytecode)
{
    IASScript* script = GetBytecodeScript(bytecode);
    return script != nullptr && script->Execute(nullptr);
}

void* CASEngine::CompileText(const std::string& code)
{
    return MakeBytecode(CompileScript(GetScriptStringText(&code), nullptr, nullptr, 0));
}

void* CASEngine::EvalText(const std::string& code)
{
    // CopyReturnValue adds a reference to a returned handle, and that reference passes on to the
    // calling script.
    void* any = nullptr;
    const std::string text = MakeEvaluationText(GetScriptStringText(&code));
    if (ExecuteString(text.c_str(), &any, m_anyHandleTypeId) != 0)
        return nullptr;
    return any;
}

void* CASEngine::EvalBytecode(const void* bytecode)
{
    void* any = nullptr;
    IASScript* script = GetBytecodeScript(bytecode);
    if (script == nullptr || !script->Evaluate(&any, m_anyHandleTypeId, nullptr))
        return nullptr;
    return any;
}

void* CASEngine::CompileEvalText(const std::string& code)
{
    const std::string text = MakeEvaluationText(GetScriptStringText(&code));
    return MakeBytecode(CompileExpression(text.c_str(), m_anyHandleTypeId, nullptr));
}

void CASEngine::OnMessage(const asSMessageInfo* message)
{
    // LoadModule clears the log to silence the library, and LogAtPosition uses it unchecked, so
    // the test belongs here.
    if (m_log == nullptr)
        return;
    if (message == nullptr || message->message == nullptr)
    {
        m_log->LogMessage(Core::kMessageInformation, "Unknown Error", 0);
        return;
    }
    // Messages that are neither errors nor warnings keep this level and get no prefix.
    int severity = Core::kMessageInformation;
    Core::CCharString line;
    if (message->type == asMSGTYPE_ERROR)
    {
        severity = Core::kMessageError;
        line = "Error: ";
    }
    else if (message->type == asMSGTYPE_WARNING)
    {
        severity = Core::kMessageWarning;
        line = "Warning: ";
    }
    line.Append(message->message);
    LogAtPosition(severity, line, message->section, message->row, message->col);
}

void CASEngine::OnException(asIScriptContext* context)
{
    if (m_log == nullptr)
        return;
    Core::CCharString line("Exception: ");
    line.Append(context->GetExceptionString());
    int column = 0;
    const char* section = nullptr;
    const int row = context->GetExceptionLineNumber(&column, &section);
    LogAtPosition(Core::kMessageError, line, section, row, column);
}

// Callers make sure there is a log. Without a section the line goes out bare; a place known to
// m_places replaces the section, row and column; otherwise these are appended.
void CASEngine::LogAtPosition(int severity, Core::CCharString& line, const char* section, int row, int column)
{
    if (section == nullptr || section[0] == '\0')
    {
        m_log->LogMessage(severity, line.GetString(), 0);
        return;
    }
    Core::CCharString place;
    Core::CCharString detail;
    if (m_places != nullptr && m_places->DescribePlace(section, row, column, place, detail))
    {
        line.Append(detail);
        // Named so that it lives until the message has been logged.
        const CoreUtilities::CMessageLocation location(place.GetString());
        m_log->LogMessage(severity, line.GetString(), 0);
        return;
    }
    AppendPosition(line, section, row, column);
    m_log->LogMessage(severity, line.GetString(), 0);
}

} // namespace Zorvik::AngelScriptEngine
