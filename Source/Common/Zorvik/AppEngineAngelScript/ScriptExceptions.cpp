/*
 * Sets the text on the AngelScript context active on the calling thread, as an exception a
 * script's own catch block may handle.
 */
#include "Zorvik/AppEngineAngelScript/ScriptExceptions.h"

#include <angelscript.h>

namespace Zorvik::AppEngineAngelScript {

void RaiseScriptException(const char* text)
{
    AngelScript::asIScriptContext* context = AngelScript::asGetActiveContext();
    if (context != nullptr)
        context->SetException(text, true);
}

void RaiseDeadObjectAccess()
{
    RaiseScriptException("Dead object access");
}

} // namespace Zorvik::AppEngineAngelScript
