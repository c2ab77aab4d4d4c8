#include "Zorvik/AppEngineAngelScript/CASAppScriptCommand.h"

#include "Zorvik/AppEngineAngelScript/CASAppScriptEngine.h"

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
    const bool finished = m_engine.RunWatched([this] { return CASCommand::Execute(); }, &aborted);
    if (aborted)
    {
        m_engine.LogRunError("Script aborted after running too long", m_record->sectionName.c_str(),
                             m_record->lineOffset);
        SetScript(nullptr, false);
    }
    return finished;
}

} // namespace Zorvik::AppEngineAngelScript
