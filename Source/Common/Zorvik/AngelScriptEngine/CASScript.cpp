#include "Zorvik/AngelScriptEngine/CASScript.h"

#include "Zorvik/AngelScriptEngine/CASEngineLogScope.h"

using namespace AngelScript;

namespace Zorvik::AngelScriptEngine {

CASEngine::CASScript::CASScript(CASEngine& engine, asIScriptFunction* function, void* const* argument)
    : m_function(function), m_engine(engine), m_argument(argument)
{
}

CASEngine::CASScript::~CASScript()
{
    if (m_function != nullptr)
        m_function->Release();
}

bool CASEngine::CASScript::Run()
{
    asIScriptContext* context = m_engine.m_context;
    if (m_function == nullptr || context == nullptr)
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

void CASEngine::CASScript::Finish(bool keepPrepared)
{
    // A snippet run again and again (once per sample) stays prepared: preparing the same
    // function again is then nearly free. Unprepare drops the references the context keeps to
    // the function and a returned object; it refuses a context still running an outer script.
    if (m_nested)
    {
        m_engine.m_context->PopState();
        // A stopped snippet stops the script it runs in as well, once the call returns there.
        if (m_aborted)
            m_engine.m_context->Abort();
    }
    else if (!keepPrepared && m_engine.m_context != nullptr)
        m_engine.m_context->Unprepare();
    m_nested = false;
    m_aborted = false;
}

bool CASEngine::CASScript::Execute(Core::IMessageLog* log)
{
    CLogScope scope(m_engine, log);
    const bool finished = Run();
    Finish(true);
    return finished;
}

bool CASEngine::CASScript::Evaluate(void* result, int typeId, Core::IMessageLog* log)
{
    CLogScope scope(m_engine, log);
    bool evaluated = Run() && m_function->GetReturnTypeId() == typeId;
    if (evaluated && result != nullptr && typeId != 0)
        evaluated = CopyReturnValue(m_engine.m_context, result, typeId);
    Finish(false);
    return evaluated;
}

bool CASEngine::CASScript::ReserveContext()
{
    asIScriptContext* context = m_engine.m_context;
    if (m_function == nullptr || context == nullptr || context->GetState() == asEXECUTION_ACTIVE)
        return false;
    const bool prepared = context->Prepare(m_function) >= 0;
    context->Unprepare();
    return prepared;
}

} // namespace Zorvik::AngelScriptEngine
