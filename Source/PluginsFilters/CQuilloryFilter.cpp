#include "PluginsFilters/CQuilloryFilter.h"

#include "PluginsFilters/IDSPScriptImpl.h"
#include "PluginsFilters/QuilloryFilterDescriptions.h"
#include "PluginsFilters/QuilloryFolders.h"
#include "Zorvik/AngelScriptEngine/CASEngine.h"
#include "Zorvik/CoreUtilities/CLogWriter.h"
#include "Zorvik/Audio/DSP/Filters/CPeakMeter.h"
#include "Zorvik/System/FileFunctions.h"
#include "Zorvik/System/PathFunctions.h"
#include "Platform/System/HostCancellation.h"

#include <algorithm>
#include <chrono>
#include <ctime>
#include <mutex>

using Zorvik::Core::CCharString;

namespace PluginsFilters {

namespace {

// The script's worker runs at the system's time-critical priority.
constexpr float kWorkerPriority = 1.0f;

CQuilloryFilterLayout MakeQuilloryLayout(const PlayerSettings& settings, int audioInputs, int audioOutputs)
{
    const bool trimmed = settings.useCustomParameters && settings.hideUnusedParameters;
    return CQuilloryFilterLayout{trimmed ? 0 : kQuilloryReservedParameters, kQuilloryInputParameterSlots,
                                 kQuilloryOutputParameterSlots, audioInputs, audioOutputs};
}

std::unique_ptr<Zorvik::Audio::DSP::CProcessInfo> CopyAudioConfig(const Zorvik::Audio::DSP::IProcessInfo* config)
{
    return config != nullptr ? std::make_unique<Zorvik::Audio::DSP::CProcessInfo>(*config) : nullptr;
}

void MakeScriptsFolder(CCharString& folder)
{
    Zorvik::System::NormalizePath(folder);
    Zorvik::System::AppendPathSeparator(folder);
}

// Marks the time a script's shutdown began, and wakes a set-up that waits for the load around it.
class CShutdownMark {
public:
    CShutdownMark(std::atomic<std::int64_t>& since, Zorvik::System::CWaitableEvent& began) : m_since(since)
    {
        m_since.store(std::chrono::steady_clock::now().time_since_epoch().count());
        began.Signal();
    }
    CShutdownMark(const CShutdownMark&) = delete;
    CShutdownMark& operator=(const CShutdownMark&) = delete;
    ~CShutdownMark() { m_since.store(0); }

private:
    std::atomic<std::int64_t>& m_since;
};

} // namespace

CQuilloryFilter::CQuilloryFilter(const PlayerSettings& settings, int audioInputs, int audioOutputs)
    : m_worker(kWorkerPriority),
      m_watchdog(settings.scriptCallLimit),
      m_reloadCommand(this, &CQuilloryFilter::RunScriptLoads),
      m_endCommand(this, &CQuilloryFilter::EndOnWorker),
      m_audioInputs(audioInputs),
      m_audioOutputs(audioOutputs),
      m_layout(MakeQuilloryLayout(settings, audioInputs, audioOutputs)),
      m_processCommand(this, &CQuilloryFilter::ProcessScript),
      m_updateInputsCommand(this, &CQuilloryFilter::UpdateScriptInputs),
      m_resetCommand(this, &CQuilloryFilter::ResetScript),
      m_outputDataCommand(this, &CQuilloryFilter::ComputeScriptOutputData),
      m_tailCommand(this, &CQuilloryFilter::QueryTailSize),
      m_latencyCommand(this, &CQuilloryFilter::QueryLatency),
      m_wantSilenceCommand(this, &CQuilloryFilter::QueryWantSilence),
      m_factoryScriptsFolder(settings.scriptsFolder),
      m_packageManufacturer(settings.packageManufacturer),
      m_packageName(settings.packageName),
      m_pluginName(settings.pluginName),
      m_projectEnablesMeters(settings.enableMeters),
      m_audioConfig(CopyAudioConfig(settings.audioConfig))
{
    m_scriptData.useCustomParameters = settings.useCustomParameters;
    m_scriptData.firstScriptParameterIndex = m_layout.reservedParameters;
    if (m_factoryScriptsFolder.GetLength() == 0)
        m_factoryScriptsFolder = GetFactoryScriptsFolder();
    m_userScriptsFolder = GetUserScriptsFolder();
    MakeScriptsFolder(m_factoryScriptsFolder);
    MakeScriptsFolder(m_userScriptsFolder);

    static std::once_flag libraryCopied;
    std::call_once(libraryCopied, [this] {
        CopyScriptLibrary(m_packageManufacturer.GetString(), m_packageName.GetString(),
                          m_factoryScriptsFolder.GetString());
    });

    OpenScriptLog();
    if (settings.useCustomParameters)
    {
        CCharString path(m_factoryScriptsFolder);
        Zorvik::System::AppendPathComponent(path, settings.scriptFileName.GetString());
        LoadScriptAtConstruction(path.GetString(), settings.hideUnusedParameters);
    }
    m_layout.inputDescriptions = m_scriptData.inputDescriptions.GetCount();
    m_layout.outputDescriptions = m_scriptData.outputDescriptions.GetCount();
    m_rawValues.assign(static_cast<std::size_t>(m_layout.inputDescriptions), 0.0);
    SizeOutputs();
    DescribeEntries(settings.scriptFileName.GetString());
    if (settings.useCustomParameters)
        ApplyScriptDescriptions();
    SetUpScriptLog();
}

CQuilloryFilter::CQuilloryFilter(const CQuilloryFilter& other)
    : CBaseCoreDSPFilter(other),
      m_worker(kWorkerPriority),
      m_watchdog(other.m_watchdog.GetLimit()),
      m_reloadCommand(this, &CQuilloryFilter::RunScriptLoads),
      m_endCommand(this, &CQuilloryFilter::EndOnWorker),
      m_audioInputs(other.m_audioInputs),
      m_audioOutputs(other.m_audioOutputs),
      m_layout(other.m_layout),
      m_rawValues(other.m_rawValues),
      m_parametersInitialised(other.m_parametersInitialised),
      m_reloadSwitchState(other.m_reloadSwitchState),
      m_metersActive(other.m_metersActive),
      m_processCommand(this, &CQuilloryFilter::ProcessScript),
      m_updateInputsCommand(this, &CQuilloryFilter::UpdateScriptInputs),
      m_resetCommand(this, &CQuilloryFilter::ResetScript),
      m_outputDataCommand(this, &CQuilloryFilter::ComputeScriptOutputData),
      m_tailCommand(this, &CQuilloryFilter::QueryTailSize),
      m_latencyCommand(this, &CQuilloryFilter::QueryLatency),
      m_wantSilenceCommand(this, &CQuilloryFilter::QueryWantSilence),
      m_stringsChanged(other.m_stringsChanged),
      m_descriptionsChanged(other.m_descriptionsChanged),
      m_scriptReady(other.m_scriptReady.load()),
      m_factoryScriptsFolder(other.m_factoryScriptsFolder),
      m_userScriptsFolder(other.m_userScriptsFolder),
      m_scriptFilePath(other.m_scriptFilePath),
      m_documentationPath(other.m_documentationPath),
      m_userInterfacePath(other.m_userInterfacePath),
      m_outputStringChanges(other.m_layout.GetOutputStringCount()),
      m_outputValues(other.m_outputValues),
      m_privateOutputValues(other.m_privateOutputValues),
      m_outputStringValues(other.m_outputStringValues),
      m_packageManufacturer(other.m_packageManufacturer),
      m_packageName(other.m_packageName),
      m_pluginName(other.m_pluginName),
      m_projectEnablesMeters(other.m_projectEnablesMeters),
      m_audioConfig(CopyAudioConfig(other.m_audioConfig.get()))
{
    m_scriptData.useCustomParameters = other.m_scriptData.useCustomParameters;
    m_scriptData.firstScriptParameterIndex = other.m_scriptData.firstScriptParameterIndex;
    // A trimmed source keeps its script's counts: the lists above follow them.
    m_scriptData.inputDescriptions.Resize(other.m_scriptData.inputDescriptions.GetCount(), false);
    m_scriptData.outputDescriptions.Resize(other.m_scriptData.outputDescriptions.GetCount(), false);
    for (int i = 0; i < m_outputStringChanges.GetCount(); ++i)
    {
        if (other.m_outputStringChanges.GetAt(i)->IsDirty())
            m_outputStringChanges.GetAt(i)->SetDirty();
    }
    m_rows[0] = other.m_rows[0];
    OpenScriptLog();
    SetUpScriptLog();
}

// The script shuts down on its own thread before the log it writes to goes away.
CQuilloryFilter::~CQuilloryFilter()
{
    RequestEnd();
    m_worker.WaitUntilEnded();
    // Where no worker ever ran, the scripts go with the members.
    m_log.CloseAndRemove();
    m_inputMeter.reset();
    m_outputMeter.reset();
    m_audioConfig.reset();
}

void CQuilloryFilter::RequestEnd()
{
    if (m_endRequested)
        return;
    m_endRequested = true;
    m_ending.store(true);
    // Once a load handed over before has run, nothing but the last command runs on the worker.
    // The close waits for that load, but for an old script's shutdown only a moment, as a set-up
    // does: one that hangs goes on until the watchdog stops it, the load then starting no script,
    // and the last command follows it on the worker. The load reads no input string.
    WaitForLoadsUnlessShutdownHangs(std::chrono::steady_clock::time_point::max(), false);
    m_scriptData.ReleaseInputStrings();
    // Native code goes on the worker too, with its library: a module's unload never waits for
    // the worker (CEndingThreads), so the loader's lock is free for it, and a native shutdown
    // that never returns holds that worker only, never the host's thread.
    // Without a worker, the watchdog has nothing left to watch.
    if (!m_worker.InvokeAsyncAndEnd(&m_endCommand, false))
        m_watchdog.RequestStop();
}

bool CQuilloryFilter::AwaitEnd(std::chrono::milliseconds limit)
{
    // A worker held by an old script's shutdown for kShutdownWait already (a set-up's load behind
    // it) is only looked at: the host's thread waits for a shutdown no longer than that.
    using Clock = std::chrono::steady_clock;
    if (const std::int64_t since = m_shutdownSince.load();
        since != 0 && Clock::now() - Clock::time_point(Clock::duration(since)) >= kShutdownWait)
        limit = std::chrono::milliseconds(0);
    // The worker stops the watchdog last: the watchdog's end follows the worker's at once.
    const auto deadline = Clock::now() + limit;
    if (!m_worker.AwaitEnd(limit))
        return false;
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
    return m_watchdog.AwaitEnd(std::max(left, std::chrono::milliseconds(0)));
}

// A native module's shutdown that ends the worker's thread leaves the rest to that thread as it
// unwinds: no call is watched any more, and nothing is left for the filter's destruction.
bool CQuilloryFilter::EndOnWorker()
{
    const auto finish = [this] {
        ReapRetiredModules(true);
        m_watchdog.RequestStop();
        m_log.CloseAndRemove();
    };
    try {
        DeleteScripts();
    } catch (const Platform::ThreadEnding&) {
        m_watchdog.End();
        finish();
        throw;
    }
    finish();
    return true;
}

Zorvik::Audio::DSP::IFilter* CQuilloryFilter::Clone() const
{
    return new CQuilloryFilter(*this);
}

// The script's shutdown is a script call like any other: the watchdog stops one that hangs.
bool CQuilloryFilter::ShutDownImplementation()
{
    if (m_implementation == nullptr)
        return true;
    const CShutdownMark mark(m_shutdownSince, m_setupWake);
    m_watchdog.Begin(m_implementation.get());
    m_implementation->Shutdown();
    if (!m_watchdog.End())
        return true;
    OnScriptAborted();
    return false;
}

// The script's objects go under the watchdog as well: their destructors are script calls.
bool CQuilloryFilter::DeleteImplementation()
{
    const CQuilloryScriptLog::CWholeMessages whole(m_log);
    ShutDownImplementation();
    if (m_implementation != nullptr)
    {
        m_watchdog.Begin(m_implementation.get());
        m_implementation->ReleaseScript();
        if (m_watchdog.End())
            OnScriptAborted();
    }
    m_implementation.reset();
    return true;
}

bool CQuilloryFilter::DeleteScripts()
{
    DeleteImplementation();
    m_scriptEngine.reset();
    return true;
}

bool CQuilloryFilter::FlushLog()
{
    return Zorvik::CoreUtilities::CLogWriter::WaitUntilWritten();
}

void CQuilloryFilter::DescribeEntries(const char* scriptFileName)
{
    auto& inputs = m_inputParams.GetVector();
    inputs.Resize(m_layout.GetHostInputParameterCount(), false);
    for (int i = 0; i < inputs.GetCount(); ++i)
        DescribeHostInputParameter(m_layout, i, inputs[i]);

    auto& privateOutputs = m_privateOutputParams.GetVector();
    privateOutputs.Resize(m_layout.GetPrivateOutputCount(), false);
    for (int i = 0; i < privateOutputs.GetCount(); ++i)
        DescribePrivateOutputParameter(m_layout, i, privateOutputs[i]);

    auto& outputs = m_outputParams.GetVector();
    outputs.Resize(m_layout.outputDescriptions, false);
    for (int i = 0; i < outputs.GetCount(); ++i)
        DescribeHostOutputParameter(i, outputs[i]);

    auto& inputStrings = m_inputStrings.GetVector();
    inputStrings.Resize(kQuilloryHostInputStrings, false);
    for (int i = 0; i < inputStrings.GetCount(); ++i)
        DescribeHostInputString(i, scriptFileName, inputStrings[i]);

    auto& outputStrings = m_outputStrings.GetVector();
    outputStrings.Resize(m_layout.GetOutputStringCount(), false);
    for (int i = 0; i < outputStrings.GetCount(); ++i)
        DescribeOutputString(m_layout, i, outputStrings[i]);
}

void CQuilloryFilter::SizeOutputs()
{
    const int strings = m_layout.GetOutputStringCount();
    m_outputValues.Resize(m_layout.outputDescriptions, false);
    m_privateOutputValues.Resize(m_layout.GetPrivateOutputCount(), false);
    m_outputStringValues.Resize(strings);
    m_outputStringChanges.GetVector().Resize(strings, false);
}

void CQuilloryFilter::OpenScriptLog()
{
    const CCharString logFolder = GetLogFolder(m_packageManufacturer.GetString(), m_packageName.GetString());
    CCharString keptLog(logFolder);
    Zorvik::System::AppendPathComponent(keptLog, kPluginLogName);
    m_log.OpenNew(logFolder.GetString(), std::clock(), keptLog.GetString(), m_pluginName.GetString());
}

void CQuilloryFilter::SetUpScriptLog()
{
    constexpr int kPathCapacity = 1024;
    for (CCharString* path : {&m_scriptFilePath, &m_documentationPath, &m_userInterfacePath, &m_statusText})
        path->Reserve(kPathCapacity);
    for (int i = 0; i < m_outputStringValues.GetCount(); ++i)
        m_outputStringValues.Reserve(i, 256);
    for (int index : {0, 4, 5, 6, 7})
        m_outputStringValues.Reserve(index, kPathCapacity);
    m_outputStringValues.Reserve(2, 512);
    m_outputStringValues.Reserve(3, 200);
    m_madeLogPath.reserve(kPathCapacity);
    m_madeLogPath = m_log.GetFilePath();
    SetOutputString(5, m_madeLogPath.c_str());
    m_scriptData.userDocumentsPath = GetUserDocumentsPath().GetString();
    // Rows are copied from the source of a clone, or start at zero.
    for (std::vector<double>& row : m_rows)
        row.resize(static_cast<std::size_t>(m_scriptData.inputDescriptions.GetCount() +
                                            m_scriptData.firstScriptParameterIndex),
                   0.0);
    m_scriptData.parameterValues = m_rows[0].data();
}

} // namespace PluginsFilters
