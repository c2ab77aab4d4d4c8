#pragma once

#include "PluginsFilters/CQuilloryFilterLayout.h"
#include "PluginsFilters/CQuilloryOutputStrings.h"
#include "PluginsFilters/CQuilloryScriptLog.h"
#include "PluginsFilters/CQuilloryScriptRequest.h"
#include "PluginsFilters/CQuilloryScriptWatchdog.h"
#include "PluginsFilters/PlayerSettings.h"
#include "PluginsFilters/QuilloryScriptData.h"
#include "Zorvik/Audio/DSP/CBaseCoreDSPFilter.h"
#include "Zorvik/Audio/DSP/CDynamicParamsValues.h"
#include "Zorvik/Audio/DSP/CProcessInfo.h"
#include "Zorvik/Core/CDirty.h"
#include "Zorvik/Core/TCommand.h"
#include "Zorvik/CoreUtilities/TDynamicCollection.h"
#include "Zorvik/System/CSingleThreadInvoker.h"
#include "Zorvik/System/IEndingThreads.h"

#include <atomic>
#include <chrono>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace Zorvik::CoreUtilities {
class CMemMessageLog;
}

namespace Zorvik::Audio::DSP::Filters {
class CPeakMeter;
}

namespace Zorvik::AngelScriptEngine {
class CASEngine;
}

namespace PluginsFilters {

// The product's DSP filter: runs one DSP script (AngelScript source or a native module) on a
// worker thread of its own and shows the host a fixed set of parameters that the script's
// parameters fill, and the editor the script's status, descriptions, levels and log.
class CQuilloryFilter : public Zorvik::Audio::DSP::CBaseCoreDSPFilter, public virtual Zorvik::System::IEndingThreads {
public:
    class IDSPScriptImpl;
    class CASImpl;
    class CNativeImpl;

    // One sample frame for a script that processes sample by sample: where each channel's
    // current sample is, sized at set-up.
    struct SampleFrame {
        int inputsCount = 0;
        std::vector<const float*> inputs;
        std::vector<int> inputStrides;
        std::vector<int> inputOffsets;
        int outputsCount = 0;
        std::vector<float*> outputs;
        std::vector<int> outputStrides;
        std::vector<int> outputOffsets;

        void Resize(int ins, int outs);
    };
    using ScriptData = PluginsFilters::ScriptData;

    CQuilloryFilter(const PlayerSettings& settings, int audioInputs, int audioOutputs);
    // A clone starts without a script and opens a log of its own; its first properties update
    // loads the script file it copied.
    CQuilloryFilter(const CQuilloryFilter& other);
    ~CQuilloryFilter() override;

    // Lets the script go on the worker, as its last command, while the caller goes on: the worker
    // deletes it under the watchdog and removes the log, then both threads end. The input strings
    // are let go at once, on the caller's thread: their owner goes before the filter.
    void RequestEnd() override;
    bool AwaitEnd(std::chrono::milliseconds limit) override;
    // The worker and the watchdog start together, with the filter.
    bool HasThreadsInThisProcess() const override { return m_watchdog.IsInThisProcess(); }

    Zorvik::Audio::DSP::IFilter* Clone() const override;
    // The scripted filter's own product; the player answers the project's.
    const Zorvik::Audio::DSP::IConstFilterProductInfo* GetProductInfo() const override;
    // The project's audio configuration, else nine configurations with 2 in 2 out by default.
    const Zorvik::Audio::DSP::IProcessInfo* GetProcessInfo() const override;
    // The script's tail, plus the output meter's; -1 (endless) as it is.
    int GetTailSize() const override;
    int GetLatency() const override;
    // The plug-in's bypass manager bypasses this filter.
    bool HandlesBypass() const override { return false; }
    // Reload triggers, host values in the script's ranges, input strings and transport, meters.
    void UpdateInputs(const Zorvik::Audio::DSP::IConstFilterProperties& properties) override;
    // Status, script kind and levels.
    void ComputeOutputData() override;
    // Status text, script information and the script's parameter descriptions.
    void RefreshOutputObjects() override;

    const Zorvik::Containers::IConstValueVector<double>& GetOutputParamValues() const override { return m_outputValues; }
    // The script's descriptions and counts as the last load left them.
    const ScriptData& GetScriptData() const { return m_scriptData; }
    const Zorvik::Containers::IConstValueVector<double>& GetPrivateOutputParamValues() const override
    {
        return m_privateOutputValues;
    }
    const Zorvik::Containers::IConstValueVector<const char*>& GetOutputStringValues() const override
    {
        return m_outputStringValues;
    }
    ChangeFlags& GetOutputStringChanges() override { return m_outputStringChanges; }

    const CQuilloryFilterLayout& GetLayout() const { return m_layout; }
    const char* GetLogFilePath() const { return m_log.GetFilePath(); }
    // What an editor tells first of a skin that fails with the script: "The DSP script failed to
    // load: default.cxx(21:15): No matching symbol 'exp'", the script's first error at its place;
    // empty while the last load did not fail. Any thread but the audio thread.
    Zorvik::Core::CCharString DescribeLoadFailure() const;

protected:
    // Loads the script file path on the worker: resolves its prefixes, finds its documentation
    // and user interface beside it, replaces the implementation and logs how the load went.
    virtual bool LoadScript();
    // Ends a load that cannot begin: the script is no longer ready and the emptied log holds
    // only the error; the implementation stays as it was.
    void AbandonScriptLoad(const char* error);
    // Asks the worker for a load of the path; with wait, returns once it has run. Without, it
    // neither allocates nor waits for a load underway, which then loads this path next.
    void RequestScriptLoad(const char* path, bool wait);
    // Returns once a load posted without waiting has run.
    void WaitForScriptLoad() { m_worker.WaitForAsync(); }
    // The first load, made while constructing with custom parameters: set up at 44100 Hz, load
    // and wait, then take the script's own parameter counts when trimming.
    void LoadScriptAtConstruction(const char* path, bool trim);
    bool TrimParametersToScript();
    // The loaded script's names, ranges and formats as the host parameters' own.
    void ApplyScriptDescriptions();
    // Channel counts, block size and sample rate for the script, and the level meters.
    void OnSetup(const Zorvik::Audio::DSP::FilterSetupData& setup) override;
    // Waits for a set-up's load up to the watchdog's limit, but for an old script's shutdown only
    // kShutdownWait: one that hangs goes on on the worker until the watchdog stops it, and the
    // new script follows, blocks passing through meanwhile. Offline, where no block may pass
    // unprocessed, the shutdown is waited for as long as the watchdog lets it run, and the load
    // after it up to the limit again.
    void WaitForSetupLoad(bool offline);
    // Waits for the loads handed over until the deadline, or until an old script's shutdown has
    // run kShutdownWait (offline: until the watchdog stopped it and the load after it had its limit
    // again); whether they have all run.
    bool WaitForLoadsUnlessShutdownHangs(std::chrono::steady_clock::time_point deadline, bool offline);
    // Runs the call on the calling thread, in the worker's turn when the implementation runs
    // there; false, without running, once the watchdog stopped a call of the current script.
    bool RunOnScriptThread(Zorvik::Core::ICommand& command);
    // The script path a property set asks for: its input string 0.
    virtual const char* GetRequestedScriptPath(const Zorvik::Audio::DSP::IConstFilterProperties& properties) const;
    // Whether the loaded script reads the host's transport.
    bool ScriptUsesTransport() const;
    // Sends parameters, strings and transport to a freshly loaded or set-up script once.
    bool EnsureParametersInitialised();
    // A block: to the script on its worker when it is ready, else straight through.
    void OnProcess(const Zorvik::Audio::DSP::FilterProcessData& data) override;
    void Reset() override;
    // Whether silent blocks must still reach the script: a block script asks its wantSilence.
    bool WantSilence() override;
    // The editor's opening and closing (kExtensionEditorOpen): the levels are measured only
    // while it is open, from silence at each opening.
    std::intptr_t OnExtensionCall(std::intptr_t call, std::intptr_t value, std::intptr_t) override;

    // The private output value at index (ignored outside the list).
    void SetPrivateOutput(int index, double value)
    {
        if (index >= 0 && index < m_privateOutputValues.GetCount())
            m_privateOutputValues.SetValueAt(index, value);
    }
    // Copies the levels of each meter's channels, -60 dB for channels a meter does not have.
    void PublishLevels();
    // Opens the DSP log, before the first load so that its messages reach the file.
    void OpenScriptLog();
    // Publishes the log's path and prepares the texts the editor reads.
    void SetUpScriptLog();
    // Returns once the log's writer has written what was logged so far (for readers of its files).
    bool FlushLog();
    bool DeleteImplementation();
    // The implementation, then the script engine: what the worker frees when the filter goes.
    bool DeleteScripts();
    // The worker's last command: the scripts, the watchdog and the log go.
    bool EndOnWorker();
    // Runs the script's shutdown under the watchdog; false when the watchdog stopped it.
    bool ShutDownImplementation();
    // Hands a native implementation that a load replaces to a thread of its own for its shutdown
    // and unload (CQuilloryFilterRetiring.cpp); another goes here as DeleteImplementation.
    void RetireImplementation();
    // Joins the retired modules that are gone, telling of a shutdown that has not returned within
    // the watchdog's limit; ending (on the worker, at its end), waits for every one.
    void ReapRetiredModules(bool ending);

private:
    // How long the host's thread waits for an old script's shutdown, at a set-up or a close: it is
    // never held by one.
    static constexpr std::chrono::milliseconds kShutdownWait{10};

    using DirtyFlags = Zorvik::CoreUtilities::TDynamicCollection<Zorvik::Core::CDirty, Zorvik::Core::IDirty>;

    void DescribeEntries(const char* scriptFileName);
    // Sizes the value lists to the layout.
    void SizeOutputs();
    void ResolveScriptPath();
    bool ProcessScript();
    // The worker's side of RequestScriptLoad: loads until no newer path was asked for.
    bool RunScriptLoads();
    void EndCutLoads();
    class CGuardedCall;
    struct CRetiringModule;
    // Out of line, where a retiring module is complete.
    struct CRetiringModules {
        CRetiringModules();
        ~CRetiringModules();
        std::vector<std::unique_ptr<CRetiringModule>> modules;
    };
    void TellHungShutdown(CRetiringModule& retiring);
    // Runs a command of RunOnScriptThread under the watchdog.
    void RunGuarded(Zorvik::Core::ICommand& command);
    void OnScriptAborted();
    void ReportScriptLoadError();
    // Passes the messages of a load after a failed one on to the log, unless it failed again as
    // before; whether it did.
    bool TellHeldLoadMessages(const Zorvik::CoreUtilities::CMemMessageLog& held, bool loaded, bool again);
    bool ComputeScriptOutputData();
    void PublishDescriptionValues();
    void PublishScriptOutputs();
    bool QueryTailSize();
    bool QueryLatency();
    bool QueryWantSilence();
    bool UpdateScriptInputs();
    bool ResetScript();
    // Runs the script frame by frame; false once it failed (the rest of the block is left).
    bool ProcessSampleBySample(const Zorvik::Audio::DSP::FilterProcessData& data, int differenceRows);
    void PassThrough(const Zorvik::Audio::DSP::FilterProcessData& data);
    void ProcessMeter(Zorvik::Audio::DSP::IFilter* meter, const Zorvik::Audio::DSP::FilterProcessData& data,
                      bool measureOutputs);
    void SetUpMeters(const Zorvik::Audio::DSP::FilterSetupData& setup, int ins, int outs);
    void ApplyReloadTriggers(const Zorvik::Audio::DSP::IConstFilterProperties& properties);
    void TakeInputStrings(const Zorvik::Audio::DSP::IConstFilterProperties& properties);
    void FindScriptCompanions();
    void SetOutputString(int index, const char* text);

    Zorvik::System::CSingleThreadInvoker m_worker;
    TQuilloryScriptWatchdog<IDSPScriptImpl> m_watchdog;
    CQuilloryScriptRequest m_scriptRequest;
    Zorvik::Core::TCommand<CQuilloryFilter, bool> m_reloadCommand;
    Zorvik::Core::TCommand<CQuilloryFilter, bool> m_endCommand;
    // The owner's: the worker was handed its last command (or never ran).
    bool m_endRequested = false;
    // Set as the end is asked for: a load underway starts no script after the old one's shutdown.
    std::atomic<bool> m_ending{false};
    // The AngelScript engine every AngelScript load of this filter builds its module in, made at
    // the first: the script API is registered once, not at each load. Declared before the
    // implementation, which uses it, so that it goes after it.
    std::unique_ptr<Zorvik::AngelScriptEngine::CASEngine> m_scriptEngine;
    std::unique_ptr<IDSPScriptImpl> m_implementation;
    // Native modules shutting down after a load replaced them; on the worker.
    CRetiringModules m_retiring;
    ScriptData m_scriptData;
    int m_audioInputs;
    int m_audioOutputs;
    CQuilloryFilterLayout m_layout;
    std::unique_ptr<Zorvik::Audio::DSP::Filters::CPeakMeter> m_inputMeter;
    std::unique_ptr<Zorvik::Audio::DSP::Filters::CPeakMeter> m_outputMeter;
    // Script values now (row 0) and their first and second per-sample differences in a ramp.
    std::vector<double> m_rows[3];
    std::vector<double> m_rawValues;
    bool m_parametersInitialised = false;
    bool m_reloadSwitchState = false;
    bool m_synchronousNextLoad = true;
    bool m_metersActive = true;
    // Whether anything reads the levels: until told otherwise, a reader is assumed. A reader that
    // comes asks for the meters to start from silence (done on the audio thread).
    std::atomic<bool> m_levelsRead{true};
    std::atomic<bool> m_levelsRestart{false};
    bool m_transportChanged = false;
    // Set only while a block is processed.
    const Zorvik::Audio::DSP::ITransportInfo* m_transport = nullptr;
    const Zorvik::Audio::DSP::FilterProcessData* m_block = nullptr;
    Zorvik::Core::TCommand<CQuilloryFilter, bool> m_processCommand;
    Zorvik::Core::TCommand<CQuilloryFilter, bool> m_updateInputsCommand;
    Zorvik::Core::TCommand<CQuilloryFilter, bool> m_resetCommand;
    Zorvik::Core::TCommand<CQuilloryFilter, bool> m_outputDataCommand;
    Zorvik::Core::TCommand<CQuilloryFilter, bool> m_tailCommand;
    Zorvik::Core::TCommand<CQuilloryFilter, bool> m_latencyCommand;
    Zorvik::Core::TCommand<CQuilloryFilter, bool> m_wantSilenceCommand;
    // Answers of the script's queries, written on the worker.
    int m_queriedSamples = 0;
    // The script's tail and latency, asked in the turn of the block just processed: the host
    // asks for the tail after every block and the bypass for the latency before the next, and
    // this spares each query a hand-over of its own. Fresh until the next script call.
    std::atomic<int> m_blockTail{0};
    std::atomic<bool> m_blockTailFresh{false};
    std::atomic<int> m_blockLatency{0};
    std::atomic<bool> m_blockLatencyFresh{false};
    bool m_queriedSilence = false;
    SampleFrame m_sampleFrame;
    bool m_stringsChanged = false;
    bool m_descriptionsChanged = false;
    CQuilloryScriptLog m_log;
    std::atomic<bool> m_scriptReady{false};
    // Whether the last load started the script: the outputs of one that did not (it failed to
    // build or its initialize refused) rest at zero rather than show what its arrays hold.
    std::atomic<bool> m_scriptStarted{false};
    // Set when the watchdog stopped a call: the script is called no more until the next load.
    std::atomic<bool> m_scriptAborted{false};
    // Blocks that passed through unprocessed while a script was loading, counted for a host that
    // renders offline (kExtensionBlocksPassedWhileLoading).
    std::atomic<int> m_blocksPassedWhileLoading{0};
    // When the worker began a script's shutdown (steady clock, its epoch's units), 0 outside
    // one: a set-up waits only a moment for an old script's shutdown (WaitForSetupLoad).
    std::atomic<std::int64_t> m_shutdownSince{0};
    // Wakes that set-up when a shutdown begins or a load ends.
    Zorvik::System::CWaitableEvent m_setupWake{false};
    // Set by a set-up change that asks for a load: the next load of the same unchanged script
    // starts the built one over instead of building it again.
    std::atomic<bool> m_loadForSetup{false};
    // Whether the last load built the script and only its start failed (its initialize refused
    // or threw); on the worker.
    bool m_startFailed = false;
    Zorvik::Core::CCharString m_factoryScriptsFolder;
    Zorvik::Core::CCharString m_userScriptsFolder;
    Zorvik::Core::CCharString m_scriptFilePath;
    // The last load failure written to standard error; written and read on the worker.
    Zorvik::Core::CCharString m_reportedLoadError;
    // Written on the worker, read by the editor.
    mutable std::mutex m_loadFailureLock;
    Zorvik::Core::CCharString m_loadFailure;
    Zorvik::Core::CCharString m_documentationPath;
    Zorvik::Core::CCharString m_userInterfacePath;
    // The status text as last read from the log, kept between updates.
    Zorvik::Core::CCharString m_statusText;
    DirtyFlags m_outputStringChanges;
    Zorvik::Audio::DSP::CDynamicParamsValues m_outputValues;
    Zorvik::Audio::DSP::CDynamicParamsValues m_privateOutputValues;
    CQuilloryOutputStrings m_outputStringValues;
    Zorvik::Core::CCharString m_packageManufacturer;
    Zorvik::Core::CCharString m_packageName;
    // What the plug-in's log names as the writer of the script's messages.
    Zorvik::Core::CCharString m_pluginName;
    // The DSP log's path as the writer made it, published as output string 5.
    std::string m_madeLogPath;
    bool m_projectEnablesMeters;
    std::unique_ptr<Zorvik::Audio::DSP::CProcessInfo> m_audioConfig;
};

} // namespace PluginsFilters
