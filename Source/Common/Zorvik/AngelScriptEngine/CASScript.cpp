#include "Zorvik/AngelScriptEngine/CASScript.h"

#include "Zorvik/AngelScriptEngine/CASEngineLogScope.h"

using namespace AngelScript;

namespace Zorvik::AngelScriptEngine {

CASEngine::CASScript::CASScript(CASEngine& engine, asIScriptFunction* function, void* const* argument)
    : m_function(function), m_engine(engine), m_owner(engine.m_engine), m_argument(argument)
{
}

CASEngine::CASScript::~CASScript()
{
    if (m_function != nullptr && IsOwnEngineAlive())
        m_function->Release();
}

bool CASEngine::CASScript::Run(asIScriptContext* context)
{
    if (m_function == nullptr || context == nullptr || !IsOwnEngineAlive())
        return false;
    // A snippet run from inside the host context's own script saves that script's state first.
    m_nested = asGetActiveContext() == context;
    if (m_nested && context->PushState() < 0)
    {
        m_nested = false;
        return false;
    }
    if (context->Prepare(m_function) < 0)
        return false;
    if (m_argument != nullptr && context->SetArgObject(0, *m_argument) < 0)
        return false;
    const int result = context->Execute();
    m_aborted = result == asEXECUTION_ABORTED;
    return result == asEXECUTION_FINISHED;
}

void CASEngine::CASScript::Finish(asIScriptContext* context, bool keepPrepared)
{
    // A snippet run again and again (once per sample) stays prepared: preparing the same
    // function again is then nearly free. Unprepare drops the references the context keeps to
    // the function and a returned object; it refuses a context still running an outer script.
    // The script a snippet is nested in gets its state back even from an abandoned engine: the
    // call returns into that script, which must end in order.
    if (m_nested)
    {
        context->PopState();
        // A stopped snippet stops the script it runs in as well, once the call returns there.
        if (m_aborted)
            context->Abort();
    }
    else if (!keepPrepared && context != nullptr && IsOwnEngineAlive())
        context->Unprepare();
    m_nested = false;
    m_aborted = false;
}

bool CASEngine::CASScript::Execute(Core::IMessageLog* log)
{
    CLogScope scope(m_engine, log);
    asIScriptContext* context = m_engine.m_context;
    const bool finished = Run(context);
    Finish(context, true);
    return finished;
}

bool CASEngine::CASScript::Evaluate(void* result, int typeId, Core::IMessageLog* log)
{
    CLogScope scope(m_engine, log);
    asIScriptContext* context = m_engine.m_context;
    bool evaluated = Run(context) && IsOwnEngineAlive() && m_function->GetReturnTypeId() == typeId;
    if (evaluated && result != nullptr && typeId != 0)
        evaluated = CopyReturnValue(context, result, typeId);
    Finish(context, false);
    return evaluated;
}

bool CASEngine::CASScript::ReserveContext()
{
    asIScriptContext* context = m_engine.m_context;
    if (m_function == nullptr || context == nullptr || !IsOwnEngineAlive() || context->GetState() == asEXECUTION_ACTIVE)
        return false;
    const bool prepared = context->Prepare(m_function) >= 0;
    context->Unprepare();
    return prepared;
}

} // namespace Zorvik::AngelScriptEngine
