/*
 * Gives scripts two string types over capture string objects of the model: a read-only one that
 * converts and concatenates, and a writable one that adds assignment and appending. Reads go
 * through ReadText and writes through WriteText, which both check that the model object still
 * exists and raise a script exception if not. Concatenation yields a plain string and leaves the
 * model alone. The writable type is built by registering the read-only members on it first.
 */
#include "Zorvik/AngelScriptEngine/ScriptStringArguments.h"
#include "Zorvik/AppEngineAngelScript/CASProxyTypeRegistration.h"
#include "Zorvik/AppEngineAngelScript/CASValueProxies.h"
#include "Zorvik/AppEngineAngelScript/ProxyTypeRegistration.h"
#include "Zorvik/AppEngineAngelScript/ScriptExceptions.h"

#include <string>

using namespace AngelScript;

namespace Zorvik::AppEngineAngelScript {

namespace {

using AngelScriptEngine::GetScriptStringText;

// The text, "" for a null text and for a gone object.
const char* ReadText(const CASConstCaptureStringProxy* proxy)
{
    // A null proxy is treated like one whose object is gone. The exception does not unwind the
    // native code, so a usable text must still be returned.
    const DataModel::Objects::IConstCaptureString* text = proxy != nullptr ? proxy->GetConstObject() : nullptr;
    if (text == nullptr)
    {
        RaiseDeadObjectAccess();
        return "";
    }
    const char* value = text->GetValue();
    return value != nullptr ? value : "";
}

// The model object copies the text; the caller's text may be the object's own.
CASCaptureStringProxy* WriteText(CASCaptureStringProxy* proxy, const std::string& text)
{
    if (DataModel::Objects::ICaptureString* string = proxy->GetObject())
        string->SetValue(text.c_str());
    else
        RaiseDeadObjectAccess();
    // The proxy itself is returned, also after the exception, because opAssign and opAddAssign
    // hand it back to the script as their reference result.
    return proxy;
}

std::string ConvertText(CASConstCaptureStringProxy* proxy)
{
    return ReadText(proxy);
}

std::string ConcatenateProxy(CASConstCaptureStringProxy* proxy, const CASConstCaptureStringProxy* other)
{
    // The left text is copied into a string of its own before the right one is appended, so a
    // proxy can be joined with itself: "ab" gives "abab".
    std::string text = ReadText(proxy);
    return text.append(ReadText(other));
}

std::string ConcatenateString(CASConstCaptureStringProxy* proxy, const std::string& other)
{
    std::string text = ReadText(proxy);
    return text.append(GetScriptStringText(&other));
}

CASCaptureStringProxy* AssignString(CASCaptureStringProxy* proxy, const std::string& text)
{
    return WriteText(proxy, GetScriptStringText(&text));
}

CASCaptureStringProxy* AssignProxy(CASCaptureStringProxy* proxy, const CASConstCaptureStringProxy* other)
{
    return WriteText(proxy, ReadText(other));
}

CASCaptureStringProxy* AppendProxy(CASCaptureStringProxy* proxy, const CASConstCaptureStringProxy* other)
{
    // The joined text is complete before the write starts, so the model object is never changed
    // while it is still being read.
    return WriteText(proxy, ConcatenateProxy(proxy, other));
}

CASCaptureStringProxy* AppendString(CASCaptureStringProxy* proxy, const std::string& other)
{
    return WriteText(proxy, ConcatenateString(proxy, other));
}

} // namespace

// The read-only type is named with its namespace everywhere, so that a class registered
// outside "Zv" (a class a skin declares lives in the global namespace) still finds it.
bool RegisterConstStringProxyType(asIScriptEngine* engine, const char* typeName, const char* nameSpace)
{
    if (engine == nullptr)
        return false;
    // The declarations below name Zv::ConstString, and AngelScript rejects a declaration with an
    // unknown type, so that type has to be known to the engine by then.
    CASProxyTypeRegistration type(engine, typeName, "ConstString", nameSpace);
    RegisterObjectProxyType(engine, type.GetTypeName(), type.GetNamespace());
    type.RegisterMethod("string opImplConv() const", asFUNCTION(ConvertText));
    type.RegisterMethod("string opAdd(const Zv::ConstString &in) const", asFUNCTION(ConcatenateProxy));
    type.RegisterMethod("string opAdd(const string &in) const", asFUNCTION(ConcatenateString));
    type.RegisterCast("Zv::ConstString@");
    // Tells only that there was an engine; the outcome of the single registrations is not
    // reported.
    return true;
}

bool RegisterStringProxyType(asIScriptEngine* engine, const char* typeName, const char* nameSpace)
{
    if (engine == nullptr)
        return false;
    CASProxyTypeRegistration type(engine, typeName, "String", nameSpace);
    // Uses the name and namespace that type reports, so the read-only members and the ones below
    // land on the same type.
    RegisterConstStringProxyType(engine, type.GetTypeName(), type.GetNamespace());
    type.RegisterMethod("Zv::String &opAssign(const string&)", asFUNCTION(AssignString));
    type.RegisterMethod("Zv::String &opAssign(const Zv::ConstString&)", asFUNCTION(AssignProxy));
    type.RegisterMethod("Zv::String &opAddAssign(const Zv::ConstString&)", asFUNCTION(AppendProxy));
    type.RegisterMethod("Zv::String &opAddAssign(const string&)", asFUNCTION(AppendString));
    type.RegisterCast("Zv::String@");
    return true;
}

} // namespace Zorvik::AppEngineAngelScript
