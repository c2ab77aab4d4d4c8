#include "PluginsFilters/CQuilloryFilter.h"

#include "PluginsFilters/CQuilloryASImpl.h"
#include "PluginsFilters/CQuilloryNativeImpl.h"
#include "PluginsFilters/QuilloryFolders.h"
#include "PluginsFilters/QuilloryScriptDescriptions.h"
#include "Zorvik/Audio/DSP/Filters/CPeakMeter.h"
#include "Zorvik/CoreUtilities/CMemMessageLog.h"
#include "Zorvik/System/ErrorOutput.h"
#include "Zorvik/System/CMessageLoop.h"
#include "Zorvik/System/FileFunctions.h"
#include "Zorvik/System/PathFunctions.h"
#include "Platform/System/HostCancellation.h"


#include <cstring>
#include <memory>
#include <mutex>
#include <string>

using Zorvik::Core::CCharString;

namespace PluginsFilters {

namespace {

// A load's own lines when it goes well: the plug-in's log keeps them only before a message worth
// keeping (CoreUtilities::CLogWriter), so a host scanning the plug-in leaves no record behind.
constexpr unsigned kRoutineLevel = 1;

const char kFactoryScriptsPrefix[] = "%FACTORY_SCRIPTS_PATH%/";
const char kUserScriptsPrefix[] = "%USER_SCRIPTS_PATH%/";

// The path without its extension followed by another extension.
CCharString ReplaceScriptExtension(const char* path, const char* extension)
{
    CCharString replaced(Zorvik::System::GetPathWithoutExtension(path), true);
    replaced.Append(extension);
    return replaced;
}

// The path with another extension, when that file exists.
bool FindCompanionFile(const char* path, const char* extension, CCharString& companion)
{
    companion = ReplaceScriptExtension(path, extension);
    if (Zorvik::System::FileExists(companion.GetString()))
        return true;
    companion.Clear();
    return false;
}

bool IsNativeExtension(const char* extension)
{
    return std::strcmp(extension, ".bin") == 0 || std::strcmp(extension, ".x86") == 0 ||
           std::strcmp(extension, ".x64") == 0;
}

// "default.cxx(21:15): No matching symbol 'exp'" of "Error: No matching symbol 'exp' in
// /x/default.cxx(21:15)": the message after its place, named by the file's name. An error that
// names no place of the script is given after the script's file name.
CCharString DescribeScriptError(const char* error, const char* scriptPath)
{
    std::string text = error;
    if (text.rfind("Error: ", 0) == 0)
        text.erase(0, std::strlen("Error: "));
    const std::string path = scriptPath;
    const std::size_t at = text.find(" in " + path + "(");
    CCharString fileName(Zorvik::System::GetFileName(scriptPath), true);
    CCharString described(fileName);
    if (at != std::string::npos && text.back() == ')')
    {
        described.Append(text.substr(at + 4 + path.size()).c_str());
        text.erase(at);
    }
    described.Append(": ");
    described.Append(text.c_str());
    return described;
}

} // namespace

CCharString CQuilloryFilter::DescribeLoadFailure() const
{
    const std::lock_guard<std::mutex> guard(m_loadFailureLock);
    return m_loadFailure;
}

void CQuilloryFilter::ResolveScriptPath()
{
    CCharString path(m_scriptFilePath);
    path.ReplaceAll(kFactoryScriptsPrefix, m_factoryScriptsFolder.GetString());
    path.ReplaceAll(kUserScriptsPrefix, m_userScriptsFolder.GetString());
    Zorvik::System::NormalizePath(path);
    // Every native module loads from its ".x64" file, whatever extension it was given.
    char* extension = Zorvik::System::GetFileExtension(path.GetString());
    m_scriptData.isNative = IsNativeExtension(extension);
    delete[] extension;
    if (m_scriptData.isNative)
        path = ReplaceScriptExtension(path.GetString(), ".x64");
    if (path != m_scriptFilePath)
        m_scriptFilePath = path;
}

void CQuilloryFilter::FindScriptCompanions()
{
    const char* path = m_scriptFilePath.GetString();
    if (!FindCompanionFile(path, ".html", m_documentationPath))
        FindCompanionFile(path, ".pdf", m_documentationPath);
    FindCompanionFile(path, ".brenz", m_userInterfacePath);
}

// A load for a set-up change of the script already built from the same unchanged files starts
// that script over: its log keeps the build's messages, and only what the script writes and a
// failure are added; one that failed to start is started over too. A load for a set-up change
// after a failed one adds nothing when it fails again as it did (TellHeldLoadMessages).
bool CQuilloryFilter::LoadScript()
{
    m_stringsChanged = true;
    m_descriptionsChanged = true;
    const bool forSetup = m_loadForSetup.exchange(false);
    ResolveScriptPath();
    m_log.SetSubject(GetPathFromDataFolder(m_scriptFilePath.GetString()).GetString());
    FindScriptCompanions();
    CCharString forwardPath(m_scriptFilePath);
    Zorvik::System::ConvertToForwardSlashes(forwardPath);
    // A script that was built but failed to start is started over too: its initialize may read
    // the set-up, and building it again would only repeat its build.
    const bool startFailed = m_startFailed;
    // A set-up change's load after a failed one may only fail again as it did: its messages are
    // held until that is known (TellHeldLoadMessages).
    const bool afterFailure =
        forSetup && !m_scriptReady && !m_scriptStarted && m_log.GetFirstError().GetLength() > 0;
    const bool again = forSetup && (m_scriptReady || startFailed) && m_implementation != nullptr &&
                       m_scriptData.scriptFilePath == forwardPath.GetString() && m_implementation->CanLoadAgain() &&
                       ShutDownImplementation();
    if (!again)
    {
        // A native module's shutdown cannot be stopped: one that never returns holds a thread of
        // its own, never the load of the next copy.
        if (m_implementation != nullptr && m_implementation->HoldsLibrary())
            RetireImplementation();
        else
            DeleteImplementation();
        if (!afterFailure)
            m_log.Reset();
    }
    m_scriptReady = false;
    // The filter's end came meanwhile (during a shutdown that hung): no script starts any more.
    if (m_ending.load())
    {
        m_scriptStarted = false;
        return false;
    }
    m_scriptAborted = false;

    const char* path = m_scriptFilePath.GetString();
    char* fileName = Zorvik::System::GetFileNameWithoutExtension(path);
    m_scriptData.name = fileName;
    delete[] fileName;
    fileName = Zorvik::System::GetFileName(path);
    m_scriptData.description = fileName;
    delete[] fileName;
    m_scriptData.scriptFilePath = forwardPath.GetString();

    Zorvik::CoreUtilities::CMemMessageLog held;
    Zorvik::Core::IMessageLog& log = afterFailure ? static_cast<Zorvik::Core::IMessageLog&>(held) : m_log;
    if (!again)
    {
        CCharString line(m_scriptData.isNative ? "Loading native script file: " : "Loading script file: ");
        line.Append(path);
        log.LogMessage(Zorvik::Core::kMessageInformation, line.GetString(), kRoutineLevel);
        if (m_scriptData.isNative)
            m_implementation = std::make_unique<CNativeImpl>(m_scriptData);
        else
        {
            if (m_scriptEngine == nullptr)
                m_scriptEngine = std::make_unique<Zorvik::AngelScriptEngine::CASEngine>();
            m_implementation = std::make_unique<CASImpl>(m_scriptData, *m_scriptEngine);
        }
    }
    m_watchdog.Begin(m_implementation.get());
    const bool loaded = again ? m_implementation->LoadAgain(&log) : m_implementation->Load(path, &log);
    const bool repeated = afterFailure && TellHeldLoadMessages(held, loaded, again);
    // A long build is not a hang: only a load that failed was stopped by the watchdog. One that
    // succeeded although the watchdog stopped it as it ended runs on, and is shut down as usual.
    if (m_watchdog.End())
    {
        if (loaded)
            m_implementation->ForgetAbort();
        else
            OnScriptAborted();
    }
    m_scriptReady = loaded;
    m_scriptStarted = loaded;
    m_startFailed = !loaded && m_implementation->CanLoadAgain();
    if (loaded)
    {
        {
            const std::lock_guard<std::mutex> guard(m_loadFailureLock);
            m_loadFailure.Clear();
        }
        if (!again || startFailed)
        {
            m_reportedLoadError.Clear();
            const bool warned = m_log.HasMessages(Zorvik::Core::kMessageWarning);
            m_log.LogMessage(Zorvik::Core::kMessageInformation,
                             warned ? "Script successfully loaded with warnings" : "Script successfully loaded",
                             warned ? 0 : kRoutineLevel);
        }
        m_watchdog.Begin(m_implementation.get());
        m_scriptReady = m_implementation->Reset() && m_scriptReady;
        if (m_watchdog.End())
            OnScriptAborted();
    }
    else if (!repeated)
    {
        m_log.LogMessage(Zorvik::Core::kMessageError, "Error: failed to initialize script", 0);
        ReportScriptLoadError();
    }
    return loaded;
}

// The load's messages went into a log of their own. Failing again with the first error the
// last load failed with, the script only repeats a failure told already, in the tools and in a
// host's log alike: nothing is added. Otherwise they follow in the script's log, which a load
// that built the script anew starts afresh. Whether the failure was repeated.
bool CQuilloryFilter::TellHeldLoadMessages(const Zorvik::CoreUtilities::CMemMessageLog& held, bool loaded, bool again)
{
    m_implementation->SetLog(&m_log);
    const CCharString told = m_log.GetFirstError();
    const Zorvik::CoreUtilities::CMemMessageLog::CMessage* firstError = nullptr;
    for (int i = 0; firstError == nullptr && held.GetMessageAt(i) != nullptr; ++i)
        if (held.GetMessageAt(i)->severity == Zorvik::Core::kMessageError)
            firstError = held.GetMessageAt(i);
    if (!loaded && firstError != nullptr &&
        std::strncmp(firstError->text.GetString(), told.GetString(), told.GetLength()) == 0)
        return true;
    if (!again)
        m_log.Reset();
    for (int i = 0; const auto* message = held.GetMessageAt(i); ++i)
        m_log.LogMessage(message->severity, message->text.GetString(), message->level);
    return false;
}

// A script author running a host without the editor learns of the failure on standard error,
// with its first error and where the rest is: the plug-in's log, which outlives the instance
// (its DSP log goes with it), wherever the documents folder lies. The loads of one instantiation
// fail alike: a line is written once until the failure changes.
void CQuilloryFilter::ReportScriptLoadError()
{
    {
        CCharString failure("The DSP script failed to load: ");
        failure.Append(DescribeScriptError(m_log.GetFirstError().GetString(), m_scriptFilePath.GetString()));
        const std::lock_guard<std::mutex> guard(m_loadFailureLock);
        m_loadFailure = failure;
    }
    CCharString line("DSP script failed to load: ");
    line.Append(m_scriptFilePath.GetString());
    line.Append(": ");
    line.Append(m_log.GetFirstError().GetString());
    const char* keptLog = m_log.GetKeptLogPath();
    if (*keptLog != '\0')
    {
        line.Append(" (the plug-in's log: ");
        line.Append(keptLog);
        line.Append(")");
    }
    if (line == m_reportedLoadError)
        return;
    m_reportedLoadError = line;
    Zorvik::System::WriteErrorLine(line.GetString(), Zorvik::Core::kMessageError, m_scriptFilePath.GetString());
}

void CQuilloryFilter::AbandonScriptLoad(const char* error)
{
    m_scriptReady = false;
    m_scriptStarted = false;
    m_startFailed = false;
    m_log.Reset();
    m_log.LogMessage(Zorvik::Core::kMessageError, error, 0);
    ReportScriptLoadError();
}

void CQuilloryFilter::RequestScriptLoad(const char* path, bool wait)
{
    m_parametersInitialised = false;
    if (m_scriptRequest.Ask(path))
        m_worker.InvokeAsync(&m_reloadCommand, false);
    if (wait)
        m_worker.WaitForAsync();
}

bool CQuilloryFilter::RunScriptLoads()
{
    const CQuilloryScriptLog::CWholeMessages whole(m_log);
    bool loaded = false;
    try {
        do
        {
            m_scriptRequest.TakePath(m_scriptFilePath);
            loaded = LoadScript();
        } while (!m_scriptRequest.EndLoad());
    } catch (const Platform::ThreadEnding&) {
        EndCutLoads();
        throw;
    }
    m_setupWake.Signal();
    return loaded;
}

// A native module's entry ended the worker's thread in a load (its log tells which): the load
// failed, and loading is over, so that the next ask hands its load to the worker that replaces
// this one. A path asked for meanwhile waits for that ask.
void CQuilloryFilter::EndCutLoads()
{
    m_watchdog.End();
    m_scriptReady = false;
    m_scriptStarted = false;
    m_startFailed = false;
    m_log.LogMessage(Zorvik::Core::kMessageError, "Error: failed to initialize script", 0);
    ReportScriptLoadError();
    while (!m_scriptRequest.EndLoad())
    {
    }
    m_setupWake.Signal();
}

void CQuilloryFilter::LoadScriptAtConstruction(const char* path, bool trim)
{
    Zorvik::Audio::DSP::FilterSetupData setup;
    setup.applyDefaults = false;
    setup.maxBlockSize = 64;
    setup.variationsCount = 2;
    setup.ioConfigurationIndex = -1;
    setup.inputsCount = -1;
    setup.outputsCount = -1;
    Setup(44100.0, setup);
    RequestScriptLoad(path, true);
    if (trim && m_implementation != nullptr)
    {
        Zorvik::Core::TCommand<CQuilloryFilter, bool> trimCommand(this, &CQuilloryFilter::TrimParametersToScript);
        // Refused after a load the watchdog stopped: no script is loaded then, so the trim runs
        // here, and nothing of the script with it.
        if (!RunOnScriptThread(trimCommand))
            TrimParametersToScript();
    }
}

// One call of RunOnScriptThread, on the caller's stack: the command travels with its own call,
// whichever client's turn comes first. A call run on a thread other than the worker releases
// the script's data for that thread, or gives it back, before the turn ends, as that thread may
// end before the script.
class CQuilloryFilter::CGuardedCall : public Zorvik::Core::ICommand {
public:
    enum class EThreadData { kKeep, kRelease, kGiveBack };

    CGuardedCall(CQuilloryFilter& filter, Zorvik::Core::ICommand& command, EThreadData afterCall)
        : m_filter(filter), m_command(command), m_afterCall(afterCall)
    {
    }
    bool Execute() override
    {
        m_filter.RunGuarded(m_command);
        IDSPScriptImpl* implementation = m_filter.m_implementation.get();
        if (implementation == nullptr)
            return true;
        if (m_afterCall == EThreadData::kRelease)
            implementation->ReleaseCallingThreadData();
        else if (m_afterCall == EThreadData::kGiveBack)
            implementation->GiveBackCallingThreadData();
        return true;
    }

private:
    CQuilloryFilter& m_filter;
    Zorvik::Core::ICommand& m_command;
    EThreadData m_afterCall;
};

bool CQuilloryFilter::RunOnScriptThread(Zorvik::Core::ICommand& command)
{
    // Any call may change what the script's tail and latency are.
    m_blockTailFresh.store(false, std::memory_order_relaxed);
    m_blockLatencyFresh.store(false, std::memory_order_relaxed);
    // A script the watchdog stopped once would only hold its caller up again.
    if (m_scriptAborted)
        return false;
    if (m_implementation != nullptr && m_implementation->RunsOnWorkerThread())
    {
        // The caller runs the call itself in the worker's turn, so it stays serialised with
        // every other call without the two thread switches of a hand-over, and a host's audio
        // thread, whichever it is, never waits for the worker. A message loop (the idle output
        // steps) may allocate, so it frees the script's data for its thread after each call and
        // puts aside the data of new threads. Any other thread may be one of the host's audio
        // threads: it borrows its data from what was put aside for the call and gives it back
        // after it, so that a host starting a thread per job never runs out and a thread that
        // ends leaves nothing behind. With nothing left to borrow the call is refused rather than
        // have the script library allocate on that thread.
        if (Zorvik::System::CMessageLoop::IsAnyLoopThread())
        {
            m_implementation->PutThreadDataAside();
            CGuardedCall call(*this, command, CGuardedCall::EThreadData::kRelease);
            return m_worker.RunInTurn(call);
        }
        if (m_worker.IsInvokerThread())
        {
            CGuardedCall call(*this, command, CGuardedCall::EThreadData::kKeep);
            return m_worker.RunInTurn(call);
        }
        if (!m_implementation->KeepCallingThreadData(true))
            return false;
        CGuardedCall call(*this, command, CGuardedCall::EThreadData::kGiveBack);
        return m_worker.RunInTurn(call);
    }
    // Only native code runs on the calling thread, and nothing can stop it from outside: the
    // call is not watched, so the audio thread takes no lock for it.
    command.Execute();
    return true;
}

void CQuilloryFilter::RunGuarded(Zorvik::Core::ICommand& command)
{
    m_watchdog.Begin(m_implementation.get());
    command.Execute();
    if (m_watchdog.End())
        OnScriptAborted();
}

void CQuilloryFilter::OnScriptAborted()
{
    m_scriptAborted = true;
    m_scriptReady = false;
    Zorvik::Core::CCharString message;
    message.Format("Error: script call aborted after running for more than %g seconds",
                   static_cast<double>(m_watchdog.GetLimit().count()) / 1000.0);
    m_log.LogMessage(Zorvik::Core::kMessageError, message.GetString(), 0);
}

// The lists of host parameters follow the descriptions when the filter describes its entries.
bool CQuilloryFilter::TrimParametersToScript()
{
    m_scriptData.inputDescriptions.Resize(m_implementation->GetInputParametersCount(), false);
    m_scriptData.outputDescriptions.Resize(m_implementation->GetOutputParametersCount(), false);
    return true;
}

void CQuilloryFilter::ApplyScriptDescriptions()
{
    const int first = m_scriptData.firstScriptParameterIndex;
    auto& inputs = m_inputParams.GetVector();
    for (int i = 0; i < m_scriptData.inputDescriptions.GetCount() && first + i < inputs.GetCount(); ++i)
        ApplyScriptDescription(m_scriptData.inputDescriptions[i], inputs[first + i]);
    auto& outputs = m_outputParams.GetVector();
    for (int i = 0; i < m_scriptData.outputDescriptions.GetCount() && i < outputs.GetCount(); ++i)
        ApplyScriptDescription(m_scriptData.outputDescriptions[i], outputs[i]);
    auto& strings = m_inputStrings.GetVector();
    for (int i = 0; i < m_scriptData.inputStringNames.GetCount() && 1 + i < strings.GetCount(); ++i)
    {
        if (m_scriptData.inputStringNames[i].GetLength() > 0)
            strings[1 + i].SetName(m_scriptData.inputStringNames[i].GetString());
    }
}

} // namespace PluginsFilters
