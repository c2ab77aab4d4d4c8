/*
 * Registers a script type through which scripts run an action by calling the proxy like a
 * function.
 */
#include "Zorvik/AppEngineAngelScript/CASProxyTypeRegistration.h"
#include "Zorvik/AppEngineAngelScript/CASValueProxies.h"
#include "Zorvik/AppEngineAngelScript/ProxyTypeRegistration.h"
#include "Zorvik/AppEngineAngelScript/ScriptExceptions.h"

using namespace AngelScript;

namespace Zorvik::AppEngineAngelScript {

namespace {

void RunAction(CASConstActionProxy* proxy)
{
    // The object is looked up at each call, as it may be gone while a script still holds the
    // proxy; the script then gets an exception instead of a call through null.
    if (DataModel::Objects::IConstAction* action = proxy->GetConstObject())
        action->Execute();
    else
        RaiseDeadObjectAccess();
}

} // namespace

bool RegisterActionProxyType(asIScriptEngine* engine, const char* typeName, const char* nameSpace)
{
    if (engine == nullptr)
        return false;
    CASProxyTypeRegistration type(engine, typeName, "Action", nameSpace);
    RegisterObjectProxyType(engine, type.GetTypeName(), type.GetNamespace());
    type.RegisterMethod("void opCall()", asFUNCTION(RunAction));
    type.RegisterCast("Zv::Action@");
    return true;
}

} // namespace Zorvik::AppEngineAngelScript
