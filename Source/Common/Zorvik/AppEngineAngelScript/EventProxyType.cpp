/*
 * Registers a script event type whose += and -= operators add callbacks to the event's proxy and
 * remove them. The type is created as an object type first, and the callback signature is declared
 * before the operators that name it.
 */
#include "Zorvik/AppEngineAngelScript/CASEventProviderProxy.h"
#include "Zorvik/AppEngineAngelScript/CASProxyTypeRegistration.h"
#include "Zorvik/AppEngineAngelScript/ProxyTypeRegistration.h"

#include <cstring>

using namespace AngelScript;

namespace Zorvik::AppEngineAngelScript {

namespace {

// The proxy goes back as the operator's result, the Zv::Event& of its declaration.
CASEventProviderProxy* AddEventCallback(CASEventProviderProxy* proxy, asIScriptFunction* callback)
{
    proxy->AddCallback(callback);
    return proxy;
}

CASEventProviderProxy* RemoveEventCallback(CASEventProviderProxy* proxy, asIScriptFunction* callback)
{
    proxy->RemoveCallback(callback);
    return proxy;
}

bool IsSameText(const char* text, const char* other)
{
    // Null counts as empty text: strcmp must not be given a null pointer, and a null name then
    // matches an empty one.
    return std::strcmp(text != nullptr ? text : "", other != nullptr ? other : "") == 0;
}

// The base type and every event class of a namespace use one callback type: declared a second
// time, a function definition makes the library abort the process.
bool HasCallbackType(const asIScriptEngine* engine, const char* nameSpace)
{
    for (asUINT i = 0; i < engine->GetFuncdefCount(); ++i)
    {
        const asITypeInfo* funcdef = engine->GetFuncdefByIndex(i);
        // A definition with a parent type is nested in a class and does not clash with a free one,
        // so it is passed over.
        if (funcdef != nullptr && funcdef->GetParentType() == nullptr && IsSameText(funcdef->GetName(), "CallbackFunc")
            && IsSameText(funcdef->GetNamespace(), nameSpace))
            return true;
    }
    return false;
}

} // namespace

bool RegisterEventProxyType(asIScriptEngine* engine, const char* typeName, const char* nameSpace)
{
    if (engine == nullptr)
        return false;
    CASProxyTypeRegistration type(engine, typeName, "Event", nameSpace);
    RegisterObjectProxyType(engine, type.GetTypeName(), type.GetNamespace());
    // The first event type of a namespace declares CallbackFunc and later ones find it. This has
    // to come before the methods below, whose declarations would not parse without it.
    if (!HasCallbackType(engine, type.GetNamespace()))
        engine->RegisterFuncdef("void CallbackFunc()");
    type.RegisterMethod("Zv::Event& opAddAssign(CallbackFunc@ cb)", asFUNCTION(AddEventCallback));
    type.RegisterMethod("Zv::Event& opSubAssign(CallbackFunc@ cb)", asFUNCTION(RemoveEventCallback));
    type.RegisterCast("Zv::Event@");
    return true;
}

} // namespace Zorvik::AppEngineAngelScript
