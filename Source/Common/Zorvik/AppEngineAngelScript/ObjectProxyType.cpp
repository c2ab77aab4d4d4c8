/*
 * Registers a script reference type for proxies, whose handles are counted on the proxy's tree and
 * not on the proxy. The collection, event, curve and surface registrations run it first to create
 * their types.
 */
#include "Zorvik/AppEngineAngelScript/CASProxyBase.h"
#include "Zorvik/AppEngineAngelScript/CASProxyTree.h"
#include "Zorvik/AppEngineAngelScript/CASProxyTypeRegistration.h"
#include "Zorvik/AppEngineAngelScript/ProxyTypeRegistration.h"

using namespace AngelScript;

namespace Zorvik::AppEngineAngelScript {

namespace {

// Handles count on the tree: one handle keeps every proxy and block of the tree alive.
void AddProxyTreeReference(CASProxyBase* proxy)
{
    proxy->GetTree()->AddRef();
}

void ReleaseProxyTreeReference(CASProxyBase* proxy)
{
    // The last release may take the tree and this proxy with it, so the proxy must not be used
    // afterwards.
    proxy->GetTree()->Release();
}

} // namespace

bool RegisterObjectProxyType(asIScriptEngine* engine, const char* typeName, const char* nameSpace)
{
    if (engine == nullptr)
        return false;
    CASProxyTypeRegistration type(engine, typeName, "Object", nameSpace);
    // Reference types are used through handles, so the library needs no native size and 0 is
    // passed.
    engine->RegisterObjectType(type.GetTypeName(), 0, asOBJ_REF);
    // This calling convention passes the proxy as the first argument of a plain function.
    engine->RegisterObjectBehaviour(type.GetTypeName(), asBEHAVE_ADDREF, "void f()",
                                    asFUNCTION(AddProxyTreeReference), asCALL_CDECL_OBJFIRST);
    engine->RegisterObjectBehaviour(type.GetTypeName(), asBEHAVE_RELEASE, "void f()",
                                    asFUNCTION(ReleaseProxyTreeReference), asCALL_CDECL_OBJFIRST);
    type.RegisterCast("Zv::Object@");
    return true;
}

} // namespace Zorvik::AppEngineAngelScript
