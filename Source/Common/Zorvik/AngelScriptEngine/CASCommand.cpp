/*
 * Adapts a script snippet to the command interface: Execute runs the script currently held and
 * fails when there is none.
 */
#include "Zorvik/AngelScriptEngine/CASCommand.h"

namespace Zorvik::AngelScriptEngine {

CASCommand::CASCommand(IASScript* script, bool owned, Core::IMessageLog* log)
    : m_script(script, owned ? 1 : 0), m_log(log)
{
}

bool CASCommand::Execute()
{
    IASScript* script = m_script.Get();
    return script != nullptr && script->Execute(m_log);
}

} // namespace Zorvik::AngelScriptEngine
