#include "Zorvik/AppEngineAngelScript/CASAppScriptEngine.h"

#include "Zorvik/AppEngineAngelScript/CASSkinScriptCache.h"
#include "Zorvik/Core/CCharString.h"
#include "Zorvik/Core/IMessageLog.h"
#include "Zorvik/Core/IntToText.h"

#include <string>
#include <vector>

namespace Zorvik::AppEngineAngelScript {

namespace {

using AngelScriptEngine::CASEngine;

// Passes the messages on and counts them: code is only kept from a compilation that had
// nothing to say, so that a warning is told again at every load, as any error is.
class CCountingLog : public Core::IMessageLog {
public:
    explicit CCountingLog(Core::IMessageLog* log) : m_log(log) {}

    void LogMessage(int severity, const char* text, unsigned level) override
    {
        ++m_count;
        if (m_log != nullptr)
            m_log->LogMessage(severity, text, level);
    }

    int GetCount() const { return m_count; }

private:
    Core::IMessageLog* const m_log;
    int m_count = 0;
};

// The module's function that holds the nth command compiled with it.
std::string MakeCommandFunctionName(int index)
{
    return "_LocalScript_" + std::to_string(index) + "_";
}

} // namespace

// The module is built once, at the first call, and the commands of that call are compiled as
// its functions: code kept from an earlier load of the same texts is loaded instead. A module
// that does not build (one broken section) still leaves the inline scripts that need nothing of
// it compiled: one failing script never stops the others. Later calls compile only the
// commands made since, in the module's scope.
bool CASAppScriptEngine::CompileScripts(Core::IMessageLog* log)
{
    if (m_moduleBuilt)
        return CompileCommands(log, false);
    m_moduleBuilt = true;
    const std::string key = MakeCodeKey();
    const CASSkinScriptCache::TCode saved = key.empty() ? nullptr : CASSkinScriptCache::Find(key);
    m_codeLoaded = saved != nullptr && m_host->LoadModule(*saved);
    if (m_codeLoaded)
    {
        const bool initialised = InitialiseModule(&CASEngine::ResetGlobals, log);
        return AttachLoadedCommands(log) && initialised;
    }
    CCountingLog counted(log);
    const bool built = InitialiseModule(&CASEngine::Build, &counted);
    const bool result = CompileCommands(&counted, built) && built;
    std::vector<unsigned char> code;
    if (result && counted.GetCount() == 0 && !key.empty() && m_host->SaveModule(code))
        CASSkinScriptCache::Keep(key, std::move(code));
    return result;
}

bool CASAppScriptEngine::InitialiseModule(bool (CASEngine::*step)(Core::IMessageLog*), Core::IMessageLog* log)
{
    bool aborted = false;
    const bool result = RunWatched([this, step, log] { return (m_host.get()->*step)(log); }, &aborted);
    if (aborted && log != nullptr)
    {
        Core::CCharString line("Error: Script aborted after running longer than ");
        Core::CCharString number;
        Core::IntToText(static_cast<int>(m_timeLimit.count()), number);
        line.Append(number);
        line.Append(" ms while its global variables were initialised");
        log->LogMessage(Core::kMessageError, line.GetString(), 0);
    }
    return result;
}

bool CASAppScriptEngine::CompileCommands(Core::IMessageLog* log, bool intoModule)
{
    bool result = true;
    int index = 0;
    for (const std::shared_ptr<CASAppScriptCommand::CRecord>& record : m_pendingCommands)
    {
        if (record->command == nullptr || record->command->GetScript() != nullptr)
            continue;
        const char* code = record->code.c_str();
        const char* section = record->sectionName.c_str();
        const int lineOffset = record->placing.lineOffset;
        const CPlacedRecordScope placed(*this, record.get());
        AngelScriptEngine::IASScript* script =
            intoModule ? m_host->CompileModuleFunction(MakeCommandFunctionName(++index).c_str(), code, log, section,
                                                       lineOffset)
                       : m_host->CompileScript(code, log, section, lineOffset);
        record->command->SetScript(script, true);
        record->code.clear();
        result = script != nullptr && result;
    }
    return result;
}

// The key names every command, so each has its function; one missing all the same is compiled.
bool CASAppScriptEngine::AttachLoadedCommands(Core::IMessageLog* log)
{
    bool result = true;
    int index = 0;
    for (const std::shared_ptr<CASAppScriptCommand::CRecord>& record : m_pendingCommands)
    {
        if (record->command == nullptr || record->command->GetScript() != nullptr)
            continue;
        AngelScriptEngine::IASScript* script = m_host->FindModuleFunction(MakeCommandFunctionName(++index).c_str());
        if (script == nullptr)
        {
            const CPlacedRecordScope placed(*this, record.get());
            script = m_host->CompileScript(record->code.c_str(), log, record->sectionName.c_str(),
                                           record->placing.lineOffset);
        }
        record->command->SetScript(script, true);
        record->code.clear();
        result = script != nullptr && result;
    }
    return result;
}

std::string CASAppScriptEngine::MakeCodeKey() const
{
    if (!m_codeKnown)
        return std::string();
    std::string key;
    CASSkinScriptCache::AppendField(key, m_registrations);
    CASSkinScriptCache::AppendField(key, m_sectionTexts);
    for (const std::shared_ptr<CASAppScriptCommand::CRecord>& record : m_pendingCommands)
    {
        if (record->command == nullptr || record->command->GetScript() != nullptr)
            continue;
        CASSkinScriptCache::AppendField(key, record->sectionName);
        CASSkinScriptCache::AppendField(key, std::to_string(record->placing.lineOffset));
        CASSkinScriptCache::AppendField(key, record->code);
    }
    return key;
}

} // namespace Zorvik::AppEngineAngelScript
