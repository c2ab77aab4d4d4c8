/*
 * Sets up and tears down the script engine of a skin: takes a pooled host, loads script texts into
 * it, hands out inline commands and runs scripts under a watchdog. Init comes first, since the
 * function registered and the texts loaded go into the host it takes. Loading and enabling also
 * append to m_registrations and m_sectionTexts, from which the compilation makes the key of its
 * kept code. Commands share a record with the engine, through which Reset takes their scripts back
 * before the host returns to the pool.
 */
#include "Zorvik/AppEngineAngelScript/CASAppScriptEngine.h"

#include "Zorvik/AngelScriptEngine/OptionalScriptAPIs.h"
#include "Zorvik/AppEngineAngelScript/CASProxyTree.h"
#include "Zorvik/AppEngineAngelScript/CASSkinEnginePool.h"
#include "Zorvik/AppEngineAngelScript/CASSkinScriptCache.h"
#include "Zorvik/AppEngineAngelScript/ScriptThisSubstitution.h"
#include "Zorvik/Core/CCharString.h"
#include "Zorvik/Core/IMessageLog.h"
#include "Zorvik/Core/IntToText.h"
#include "Zorvik/CoreUtilities/CMessageLocation.h"
#include "Zorvik/System/ErrorOutput.h"

#include <cstdint>
#include <cstring>
#include <utility>

using namespace AngelScript;

namespace Zorvik::AppEngineAngelScript {

CASAppScriptEngine::CASAppScriptEngine() = default;

CASAppScriptEngine::~CASAppScriptEngine()
{
    Reset();
}

bool CASAppScriptEngine::Init(std::chrono::milliseconds timeLimit)
{
    // Gives back the host of an earlier Init before another is taken. When the pool then has none,
    // the host the reset left stays in place, so m_host is still not null.
    Reset();
    // Skin scripts run on editor threads, which may end long before the module goes.
    AngelScriptEngine::CASEngine::ReleaseCallingThreadDataAtItsEnd();
    std::unique_ptr<AngelScriptEngine::CASEngine> host = CASSkinEnginePool::Take();
    if (host == nullptr)
        return false;
    m_host = std::move(host);
    m_host->SetMemoryLimit(kMemoryLimit);
    m_timeLimit = timeLimit;
    m_host->SetSourcePlaces(this);
    // The group stays open until the method returns, so the function registered below belongs to
    // it. That function is bound to this object, so the host has to be given up before the object
    // goes.
    const AngelScriptEngine::CASEngine::CRegistrationGroup group(*m_host);
    return m_host->GetEngine()->RegisterGlobalFunction("ref@ getObjectById(const string &in)",
                                                       asMETHOD(CASAppScriptEngine, GetObjectById),
                                                       asCALL_THISCALL_ASGLOBAL, this) >= 0;
}

bool CASAppScriptEngine::LoadScriptFile(const char* path, Core::IMessageLog* log)
{
    // The key would hold nothing of the file, so until the next reset MakeCodeKey returns an empty
    // string, and compiled code is neither looked up nor kept.
    m_codeKnown = false;
    return m_host->AddScriptFile(path, log);
}

// A text may include files, whose contents the key would not hold.
bool CASAppScriptEngine::LoadScriptText(const char* section, const char* script, Core::IMessageLog* log,
                                        const AppEngine::CTextSource& source)
{
    const CASAppScriptCommand::CPlacing placing = MakePlacing(script, source, nullptr);
    if (section != nullptr && script != nullptr)
    {
        CASSkinScriptCache::AppendField(m_sectionTexts, section);
        CASSkinScriptCache::AppendField(m_sectionTexts, std::to_string(placing.lineOffset));
        CASSkinScriptCache::AppendField(m_sectionTexts, script);
        // A plain text search: the word counts inside a script's comment too, which merely costs a
        // compilation. Once false, the flag is not set again by later texts.
        m_codeKnown = m_codeKnown && std::strstr(script, "#include") == nullptr;
        m_sectionPlacings[section] = placing;
    }
    return m_host->AddScriptSection(section, script, log, placing.lineOffset);
}

// The binding itself belongs to the key: its owner may set another.
bool CASAppScriptEngine::EnableExtension(const char* name)
{
    const bool enabled = m_host->RegisterOptionalAPI(name);
    if (enabled)
    {
        const auto binding = reinterpret_cast<std::uintptr_t>(AngelScriptEngine::GetOptionalScriptBinding(name));
        CASSkinScriptCache::AppendField(m_registrations, name);
        CASSkinScriptCache::AppendField(m_registrations, std::to_string(binding));
    }
    return enabled;
}

Core::ICommand* CASAppScriptEngine::CreateScriptCommand(const char* code, const char* substitution,
                                                        const AppEngine::CTextSource& source)
{
    auto record = std::make_shared<CASAppScriptCommand::CRecord>();
    record->code = SubstituteThis(code, substitution);
    record->sectionName = source.file;
    // Made from the text as given, not from the substituted one that is compiled: its hash has to
    // match what the source holds.
    record->placing = MakePlacing(code, source, substitution);
    // Nothing is compiled here. CompileScripts walks this list and skips records that have a
    // script or whose command is gone; the records stay listed until the reset.
    m_pendingCommands.push_back(record);
    return new CASAppScriptCommand(*this, std::move(record));
}

bool CASAppScriptEngine::RunWatched(const std::function<bool()>& run, bool* aborted)
{
    // Made at the first run that finds a context to abort; without one the script runs unwatched
    // and aborted becomes false. The time limit is handed over here, so a new one needs a new
    // watchdog, which the reset in Init sees to.
    if (m_watchdog == nullptr && m_host->GetContext() != nullptr)
        m_watchdog = std::make_unique<CASScriptWatchdog>(m_host->GetContext(), m_timeLimit);
    AngelScriptEngine::CASEngine::ReleaseCallingThreadDataAtItsEnd();
    if (m_watchdog != nullptr)
        m_watchdog->Begin();
    const bool finished = run();
    *aborted = m_watchdog != nullptr && m_watchdog->End();
    return finished;
}

void CASAppScriptEngine::LogRunError(const char* what, const CASAppScriptCommand::CRecord& record)
{
    // For a limit of 2000 ms, a line offset of 11 and the section look.xml, a text "X" without a
    // known place becomes "Error: X (2000 ms) in look.xml(12:0)". With a known place the part from
    // " in " on is left out, since the place is passed separately.
    Core::CCharString line("Error: ");
    Core::CCharString number;
    line.Append(what);
    line.Append(" (");
    Core::IntToText(static_cast<int>(m_timeLimit.count()), number);
    line.Append(number);
    line.Append(" ms)");
    // The script's first character stands for it.
    const int firstRow = record.placing.lineOffset + 1;
    Core::CCharString place;
    Core::CCharString detail;
    if (DescribePlacing(record.placing, firstRow, 1, place, detail))
    {
        TellRunMessage(Core::kMessageError, line.GetString(), place.GetString(), record);
        return;
    }
    line.Append(" in ");
    line.Append(record.sectionName.c_str());
    line.Append("(");
    Core::IntToText(firstRow, number);
    line.Append(number);
    line.Append(":0)");
    TellRunMessage(Core::kMessageError, line.GetString(), "", record);
}

void CASAppScriptEngine::TellRunMessage(int severity, const char* text, const char* place,
                                        const CASAppScriptCommand::CRecord& record)
{
    {
        const CoreUtilities::CMessageLocation location(place);
        m_runLog.LogMessage(severity, text, 0);
    }
    // The log got the bare text with its location; this line spells the place out:
    // "look.xml(12:7)" and "Error: X" give "Skin script: look.xml(12:7): Error: X".
    Core::CCharString line("Skin script: ");
    if (place != nullptr && place[0] != '\0')
    {
        line.Append(place);
        line.Append(": ");
    }
    line.Append(text);
    System::WriteErrorLine(line.GetString(), severity, FindPlacedFile(place, record));
}

void CASAppScriptEngine::Disconnect()
{
    Reset();
}

// Compiled scripts and proxies go before the script engine they belong to.
void CASAppScriptEngine::Reset()
{
    m_moduleBuilt = false;
    m_registrations.clear();
    m_sectionTexts.clear();
    // With no section loaded, everything the key needs is known again.
    m_codeKnown = true;
    m_codeLoaded = false;
    for (const std::shared_ptr<CASAppScriptCommand::CRecord>& record : m_pendingCommands)
    {
        // The command outlives the reset in its owner's hands, so it must let go of a script whose
        // engine is about to leave.
        if (record->command != nullptr)
            record->command->SetScript(nullptr, false);
    }
    m_pendingCommands.clear();
    m_sectionPlacings.clear();
    if (m_proxyTree != nullptr)
    {
        m_proxyTree->DisconnectAll();
        m_proxyTree->Release();
        m_proxyTree = nullptr;
    }
    m_rootBlock = nullptr;
    m_blockEstimate = 0;
    m_objects = nullptr;
    m_globalTypes.clear();
    m_elementReserves.clear();
    m_objectClasses.clear();
    m_classByDeclaration.clear();
    m_declarationByClass.clear();
    m_layouts.clear();
    m_rootMembers.clear();
    // The watchdog aborts the host's context: it goes first.
    m_watchdog.reset();
    // The pooled host may serve another skin next and must not keep a pointer to this object.
    m_host->SetSourcePlaces(nullptr);
    // A fresh host takes the old one's place at once, which keeps m_host non-null for GetHost and
    // a later Init. A host without a script engine is not pooled but simply kept.
    if (m_host->GetEngine() != nullptr)
        CASSkinEnginePool::GiveBack(std::exchange(m_host, std::make_unique<AngelScriptEngine::CASEngine>()));
}

} // namespace Zorvik::AppEngineAngelScript
