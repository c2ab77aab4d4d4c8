/*
 * Runs a command's script under the engine's watch and reports how it failed. The command and its
 * record point at each other: the constructor sets the record's link and the destructor clears it,
 * as the shared record can outlive the command.
 */
#include "Zorvik/AppEngineAngelScript/CASAppScriptCommand.h"

#include "Zorvik/AppEngineAngelScript/CASAppScriptEngine.h"
#include "Zorvik/AngelScriptEngine/IASScript.h"
#include "Zorvik/CoreUtilities/CMemMessageLog.h"

namespace Zorvik::AppEngineAngelScript {

CASAppScriptCommand::CASAppScriptCommand(CASAppScriptEngine& engine, std::shared_ptr<CRecord> record)
    : CASCommand(nullptr, false, nullptr), m_engine(engine), m_record(std::move(record))
{
    m_record->command = this;
}

CASAppScriptCommand::~CASAppScriptCommand()
{
    m_record->command = nullptr;
}

bool CASAppScriptCommand::Execute()
{
    if (GetScript() == nullptr)
        return false;
    bool aborted = false;
    // Empty until the script throws: a run that finishes allocates nothing for it.
    CoreUtilities::CMemMessageLog failure;
    bool finished = false;
    {
        // The inner block ends this scope before any failure is reported below.
        const CASAppScriptEngine::CPlacedRecordScope placed(m_engine, m_record.get());
        finished = m_engine.RunWatched([this, &failure] { return GetScript()->Execute(&failure); }, &aborted);
    }
    if (aborted)
    {
        m_engine.LogRunError("Script aborted after running too long", *m_record);
        // Dropping the script makes the next Execute return false at the first check instead of
        // running too long again.
        SetScript(nullptr, false);
    }
    else if (!finished && !m_failureTold)
    {
        for (int i = 0; const auto* message = failure.GetMessageAt(i); ++i)
            m_engine.TellRunMessage(message->severity, message->text.GetString(), message->location.GetString(),
                                    *m_record);
        // While this is set, further failing runs still return false but add no messages, so a
        // command run repeatedly does not flood the log.
        m_failureTold = true;
    }
    return finished;
}

} // namespace Zorvik::AppEngineAngelScript
