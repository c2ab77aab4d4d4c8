#pragma once

#include "Zorvik/Audio/DSP/CFilterProductInfo.h"
#include "Zorvik/Audio/DSP/COutputDataSync.h"
#include "Zorvik/Audio/DSP/IAudioInit.h"
#include "Zorvik/Audio/Plugin/CAudioPluginDefinition.h"
#include "Zorvik/Audio/Plugin/CAudioPluginModel.h"
#include "Zorvik/Audio/Plugin/CFilterBypassManager.h"
#include "Zorvik/Audio/Plugin/CFilterPropertiesVariations.h"
#include "Zorvik/Audio/Plugin/CGUIConnections.h"
#include "Zorvik/Audio/Plugin/CInputObjectsLock.h"
#include "Zorvik/Audio/Plugin/CMIDIController.h"
#include "Zorvik/Audio/Plugin/CPackageInfo.h"
#include "Zorvik/Audio/Plugin/CXMLPresetFile.h"
#include "Zorvik/Audio/Plugin/ICustomPropertyFactory.h"
#include "Zorvik/Audio/Plugin/IPresetFileLoader.h"
#include "Zorvik/Audio/Plugin/IPresetsManager.h"
#include "Zorvik/Audio/Plugin/IStaticSettings.h"
#include "Zorvik/Audio/Plugin/TConstMTCaptureObjectFactories.h"
#include "Zorvik/Audio/Plugin/TMTRefCountCaptureObjectFactories.h"
#include "Zorvik/Containers/Folder.h"
#include "Zorvik/Audio/Plugin/CAudioPluginDefaultSettings.h"
#include "Zorvik/Core/CCharString.h"
#include "Zorvik/Core/TValue.h"
#include "Zorvik/DataModel/Objects/CCurveInfo.h"
#include "Zorvik/DataModel/Objects/CCustomPropertyInfo.h"
#include "Zorvik/DataModel/Objects/CMTCaptureParam.h"
#include "Zorvik/DataModel/Objects/CStringInfo.h"
#include "Zorvik/DataModel/Objects/CSurfaceInfo.h"
#include "Zorvik/DataModel/Objects/ICustomPropertyInitFactory.h"
#include "Zorvik/Serialization/CIncrementalHistoryManager.h"
#include "Zorvik/Serialization/ISerializable.h"
#include "Zorvik/System/CChangeFlag.h"
#include "Zorvik/System/CCriticalSection.h"
#include "Zorvik/System/CEndingThreads.h"
#include "Zorvik/System/CForkSafeLock.h"
#include "Zorvik/System/CLockableBool.h"
#include "Zorvik/System/CMTEventProvider.h"
#include "Zorvik/System/CMessageLoop.h"
#include "Zorvik/System/CTimerFlag.h"
#include "Zorvik/System/TAtomicValue.h"

#include <atomic>
#include <memory>
#include <vector>

namespace Zorvik::Audio::MIDI {
class IConstMIDIEvent;
class IMIDIEvent;
} // namespace Zorvik::Audio::MIDI

namespace Zorvik::Audio::Plugin {

// One plug-in instance without its host: it owns the filter and the editor object of the
// definition and, around them, the bypass, the parameter lists, the MIDI mapping, the property
// sets that carry input values to the filter, the capture objects that carry values between
// the audio side and the editor, the presets, a message loop with its timers, and the locks.
//
// Locks, outer first: the process lock (held for each block, set-up and reset; the watchdog
// only tries it); then the input-objects lock or the output-objects lock, never both (the
// audio thread only tries the output one); then the DSP-state lock (only when the filter keeps
// a state of its own); then a factory's own lock. The presets lock is separate and re-entrant.
class CAudioPluginInternalsBase : public virtual Serialization::ISerializable,
                                  public virtual IPresetsManager,
                                  public virtual ICustomPropertyFactory,
                                  public virtual IPresetFileLoader {
public:
    using ParamInfos = Containers::IConstVector<DataModel::Objects::IConstParamInfo>;
    using InputStrings = TMTRefCountCaptureObjectFactories<const char*, DataModel::Objects::IConstStringInfo,
                                                           DataModel::Objects::CStringInfo>;
    using InputCurves = TMTRefCountCaptureObjectFactories<const Math::IFunction&, DataModel::Objects::IConstCurveInfo,
                                                          DataModel::Objects::CCurveInfo>;
    using InputSurfaces = TMTRefCountCaptureObjectFactories<const Math::IBinaryFunction&,
                                                            DataModel::Objects::IConstSurfaceInfo,
                                                            DataModel::Objects::CSurfaceInfo>;
    using InputCustomProperties =
        TMTRefCountCaptureObjectFactories<const DataModel::Objects::IDynamicPropertyValue&,
                                          DataModel::Objects::IConstCustomPropertyInfo,
                                          DataModel::Objects::CCustomPropertyInfo>;
    using OutputStrings = TConstMTCaptureObjectFactories<DataModel::Objects::IConstStringInfo, DataModel::Objects::CStringInfo>;
    using OutputCurves = TConstMTCaptureObjectFactories<DataModel::Objects::IConstCurveInfo, DataModel::Objects::CCurveInfo>;
    using OutputSurfaces =
        TConstMTCaptureObjectFactories<DataModel::Objects::IConstSurfaceInfo, DataModel::Objects::CSurfaceInfo>;
    using OutputCustomProperties = TConstMTCaptureObjectFactories<DataModel::Objects::IConstCustomPropertyInfo,
                                                                  DataModel::Objects::CCustomPropertyInfo>;
    using OutputParams = CoreUtilities::TDynamicCollection<DataModel::Objects::CMTCaptureParam,
                                                           DataModel::TICaptureObject<double, DataModel::Objects::IConstParamInfo>,
                                                           HostParams, Core::TNCDynamicVector<DataModel::Objects::CMTCaptureParam>>;

    // The settings are the process's (not owned). Timers run on the instance's own message
    // loop unless another provider is given (not owned), which then drives them alone. The
    // definition's filter and editor object are the instance's, even when it cannot be made.
    CAudioPluginInternalsBase(const CAudioPluginDefinition& definition, IStaticSettings* settings,
                              System::ITimerProvider* timers = nullptr);
    CAudioPluginInternalsBase(const CAudioPluginInternalsBase&) = delete;
    CAudioPluginInternalsBase& operator=(const CAudioPluginInternalsBase&) = delete;
    ~CAudioPluginInternalsBase() override;

    // Construction and connection (the host wrapper, once). With hostInputsChanged (raised after
    // every new value of a host input), the blocks look at the host inputs only when it was
    // raised; without it, at every block.
    void Connect(HostParams* hostInputs, ConstHostParams* hostOutputs, Core::ICommand* extraListener,
                 Core::ICommand* hostOutputCommand, System::CChangeFlag* hostInputsChanged = nullptr);
    // Timers removed, loop stopped, filter deleted, editor disconnected (still alive).
    void Shutdown();
    // In a child of a fork whose editor object lives on a thread of the parent: the object is
    // never disconnected, destroyed or asked anything again, but left to the process's end.
    void LeaveGUIAsForked() { m_gui = nullptr; }
    const DSP::IConstFilterProductInfo* GetProductInfo() const;
    System::ITimerProvider* GetTimerProvider() { return m_timers; }
    // A host that calls in regularly anyway (a VST host's idle calls, on its GUI thread, while
    // the editor is open) runs the timers of the internals' own loop, whose thread sleeps
    // meanwhile; leaving gives them back to the loop at once. Timers the caller drives are left
    // alone.
    void RunTimersFromHostIdle();
    void LeaveTimersToLoop();
    // The host reads output values (or the tail they set): with the editor closed, the idle
    // watchdog computes outputs only for such a reader, so it runs again soon after. Any
    // thread, often; neither allocates nor waits.
    void AskForOutputs();
    void GetDefaultChannelCounts(int& inputs, int& outputs) const;
    const ParamInfos& GetInputParams() const { return m_inputParams; }
    const ParamInfos* GetOutputParams() const { return m_outputParams; }
    DSP::IFilter* GetFilter() { return m_filter; }
    IPluginGUI* GetGUI() { return m_gui; }
    CGUIConnections& GetConnections() { return m_connections; }
    CAudioPluginModel& GetPluginModel() { return m_model; }
    CMIDIController& GetMIDIController() { return m_midiController; }
    DSP::CFilterBypassManager& GetBypassManager() { return m_bypassManager; }
    Core::IEventProvider* GetStateChangedEvent() { return &m_stateChanged; }
    InputStrings& GetInputStringFactories() { return m_inputStrings; }
    InputCurves& GetInputCurveFactories() { return m_inputCurves; }
    InputSurfaces& GetInputSurfaceFactories() { return m_inputSurfaces; }
    InputCustomProperties& GetInputCustomPropertyFactories() { return m_inputCustomProperties; }
    OutputStrings& GetOutputStringFactories() { return m_outputStrings; }
    OutputCurves& GetOutputCurveFactories() { return m_outputCurves; }
    OutputParams& GetOutputParamCaptures() { return m_outputParamCaptures; }
    Serialization::CIncrementalHistoryManager& GetHistoryManager() { return m_history; }
    System::TAtomicValue<bool>& GetMIDIInputDefault() { return m_midiInputDefault; }
    System::TAtomicValue<bool>& GetMIDIOutputDefault() { return m_midiOutputDefault; }

    // Processing (the host wrapper; see the block road in CAudioPluginInternalsProcessing.cpp).
    void SetupProcessing(double sampleRate, const DSP::FilterSetupData& setup);
    void BeginProcessing();
    void EndProcessing();
    // Returns once a block that another thread is running has ended (EndProcessing): an instance
    // that goes waits for it, so that nothing it frees is still used by the block. In the child
    // of a fork that came during a block, at once: that block runs on in the parent only.
    void AwaitRunningBlock();
    void Reset();
    const DSP::IConstFilterPropertiesVariations* CollectInputChanges(int samplesCount);
    void CommitInputChanges() { m_properties.Commit(true); }
    void LockDSPState();
    void UnlockDSPState();
    void AdvanceOutputClock(int samplesCount);
    // The filter's own output-data clock when it has one, else the instance's.
    bool IsOutputDataReady();
    void AcknowledgeOutputData();
    // Force (set-up only): waits for the output-objects lock and copies everything. Otherwise
    // (the audio thread) tries the lock and allocates nothing: outputs that need new storage
    // are copied by the next watchdog tick. False when the try failed.
    bool CopyOutputsToGUI(bool force);
    // The wrapper's output step after each block: output data when due, handed to the host by
    // hostStep (may be null) right after it is computed, then the copy to the editor side,
    // retried after a failed try.
    void RunBlockOutputDataStep(Core::ICommand* hostStep = nullptr);
    bool IsGUICopyPending() const { return m_guiCopyPending; }
    bool IsProcessingActive() const { return m_processLock.value.load(); }
    // The timer bodies, public so that a host loop or a test may drive them.
    bool RunWatchdog();
    bool RunProgramChangeTimer();
    bool RunReleaseTimer();
    bool RunGUIThreadCommand();
    // Values that went bad while they were held (DataModel::Objects::IRenewablePropertyValue)
    // replaced by the values they make: the input custom properties' (on the thread that owns
    // them) and the editor object's own. Never on the audio thread.
    bool RunRenewalTimer();

    // MIDI (the host wrapper, on the thread that delivers events).
    bool HandleMIDIEvent(const MIDI::IConstMIDIEvent& event, IMIDICCMessage& lastCC);
    double ApplyInputCC(int index, int value);
    void AdvanceMIDIEditTimers(int samplesCount);
    int OutputValueToCC(int index, double value);
    bool MakeOutputCCEvent(int index, MIDI::IMIDIEvent& event);

    // The plug-in state.
    bool SerializeTo(Serialization::IWriteDataStream& stream) const override;
    bool DeSerializeFrom(const Serialization::IReadDataStream& stream) override;
    // The state as the XML text of a chunk (terminated), or read back from one; a text that is
    // not a state refuses the read and changes nothing.
    bool SaveStateToText(Core::CCharString& text) const;
    bool LoadStateFromText(const char* text, int length);

    // Presets.
    const Containers::IConstVector<IPreset>& GetFactoryPresets() const override { return m_factoryPresetsView; }
    const Containers::IFolder<int>& GetFactoryPresetsTree() const override { return m_factoryTree; }
    const Containers::IConstVector<IPreset>& GetUserPresets() const override { return m_userPresetsView; }
    const Containers::IFolder<int>& GetUserPresetsTree() const override { return m_userTree; }
    void RescanUserPresets() override;
    const char* GetProgramName() const override;
    const char* GetCurrentPresetFilePath() const override;
    int GetCurrentPresetIndex() const override;
    void LoadPreviousPreset() override;
    void LoadNextPreset() override;
    Core::IEventProvider* GetPresetChangedEvent() override { return &m_presetChanged; }
    bool SavePreset(const char* path, const char* context) override;
    bool LoadPreset(const char* path, const char* context) override;
    bool SaveDefaultPreset() override;
    bool LoadDefaultPreset() override;
    void DeleteDefaultPreset() override;
    bool LoadPresetFile(const char* path, const char* context, int index) override;
    void LoadPresetByIndex(int index);
    void SelectPresetByProgramChange(int bank, int program);
    void ResetToDefaults();
    void ResetInputObjectsToDefaults();
    void ResetCustomPropertiesToDefaults();
    int GetProgramBank() const;
    const std::vector<int>& GetBankStarts() const { return m_bankStarts; }

    DataModel::Objects::ICaptureCustomProperty* CreateCustomProperty() override;

    using CAudioSetup = DSP::CAudioInitSettings;
    void FillAudioSetup(CAudioSetup& setup) const;

private:
    class CCustomPropInitFactory;
    class CCustomPropertyInit;
    using PresetList = CoreUtilities::TDynamicCollection<CXMLPresetFile, IPreset>;
    using PresetFiles = std::vector<std::unique_ptr<CXMLPresetFile>>;

    // False when RecordInputChanges would find nothing: no flag raised, inputs applied.
    bool MayHaveInputChanges() const;
    DSP::CFilterProperties* RecordInputChanges();
    void ApplyInputChangesNow();
    void RunOutputDataStep();
    bool CopyOutputs(bool force, bool mayAllocate);
    void NotifyCopiedOutputs();
    void RunDeferredOutputCopy();
    void SetOutputDataRate(double rate);
    // Connects a new custom property value to the plug-in's global model and set-up.
    void ConnectCustomPropertyValue(DataModel::Objects::IDynamicPropertyValue& value,
                                    const DataModel::IConstObjectInfo* info);
    void DisconnectCustomPropertyValues();
    // One walk of a presets folder: the folders it entered, and how far it went against its bounds.
    struct CPresetScan;
    // Lists the presets of the folder and its sub-folders, banks starting at each top folder, and
    // tells what the walk's bounds left out.
    void ScanPresets(const char* folder, Containers::Folder<int>& node, PresetFiles& list, int baseIndex,
                     std::vector<int>* bankStarts);
    // Each folder is listed once, whatever links lead to it, and only within the walk's bounds.
    int ScanPresetFolder(const char* folder, Containers::Folder<int>& node, PresetFiles& list, int baseIndex,
                         std::vector<int>* bankStarts, CPresetScan& scan, int depth);
    void SetCurrentPresetIndex(int index);
    void UpdateCurrentPresetIndex();
    // The current preset as the presets menu shows it, kept to be put back when a preset
    // operation fails halfway.
    struct CPresetSelection {
        Core::CCharString programName;
        Core::CCharString path;
        int index = -1;
        int bank = 0;
    };
    CPresetSelection GetPresetSelection() const;
    void RestorePresetSelection(const CPresetSelection& selection);
    bool HasInputObjects() const;
    void ForEachInputEvent(bool add, Core::ICommand* command);
    void MakeRoots(std::vector<std::string>& roots) const;
    void RefreshPresetViews();
    bool OnInputCCSettingsChanged();
    // Tells the filter that the editor opened or closed, and paces the watchdog for it.
    bool OnEditorOpenChanged();
    // The watchdog's period: on the instance's own loop with the editor closed it looks every 2 s
    // and only while asked (m_outputsWanted), so that an instance nobody looks at sleeps; else
    // every 50 ms. Blocks missing for 1.5 s are noticed at its next look.
    int ChooseWatchdogPeriod() const;
    bool IsWatchdogFlagged() const;
    void ScheduleWatchdog(int period);
    // One look; false while work is left for a later one (an output step not yet run, a copy
    // or MIDI edit pending).
    bool LookForIdleOutputs();
    // The time since the last look, at most one period: the time the look counts without blocks
    // and moves the output clock on.
    int CountLookMilliseconds(int period);
    bool RequestRelease();
    bool HasRetiredInputValues();
    // Publishes, in place of each input custom property value that went bad, the value it makes;
    // true while a value published may still go bad.
    bool RenewCustomPropertyValues();
    bool OnOutputCCSettingsChanged();
    bool OnOutputRefreshRateChanged();
    bool NotifyStateChanged();

    // Filled before anything else reads it: samples processed since the last set-up.
    bool m_samplesProcessed = false;
    DSP::IFilter* m_filter;
    IPluginGUI* m_gui;
    DSP::CFilterBypassManager m_bypassManager;
    DataModel::Objects::CParamInfo m_bypassInfo;
    class CBypassParamView : public virtual ParamInfos {
    public:
        explicit CBypassParamView(const DataModel::Objects::IConstParamInfo& info) : m_info(info) {}
        int GetCount() const override { return 1; }
        const DataModel::Objects::IConstParamInfo* GetAt(int index) const override { return index == 0 ? &m_info : nullptr; }

    private:
        const DataModel::Objects::IConstParamInfo& m_info;
    };
    CBypassParamView m_bypassParam{m_bypassInfo};
    // "Bypass", then the filter's input parameters.
    class CInputParamsView : public virtual ParamInfos {
    public:
        CInputParamsView(const ParamInfos& first, const ParamInfos& second) : m_first(first), m_second(second) {}
        int GetCount() const override { return m_first.GetCount() + m_second.GetCount(); }
        const DataModel::Objects::IConstParamInfo* GetAt(int index) const override
        {
            return index < m_first.GetCount() ? m_first.GetAt(index) : m_second.GetAt(index - m_first.GetCount());
        }

    private:
        const ParamInfos& m_first;
        const ParamInfos& m_second;
    };
    CInputParamsView m_inputParams;
    const ParamInfos* m_outputParams;
    CGUIConnections m_connections;
    CAudioPluginModel m_model;
    std::unique_ptr<DSP::CFilterProductInfo> m_productInfoCopy;
    CMIDIController m_midiController;
    // Whether the MIDI settings follow the global defaults: the editor sets them on its thread
    // while the host may read the state on its own.
    System::TAtomicValue<bool> m_midiInputDefault{true};
    System::TAtomicValue<bool> m_midiOutputDefault{true};
    Core::TValue<bool, System::CMTEventProvider> m_editorOpen{false};
    Core::TValue<int, System::CMTEventProvider> m_connectedInputs{0};
    Core::TValue<int, System::CMTEventProvider> m_connectedOutputs{0};
    Core::TValue<int, System::CMTEventProvider> m_inputBusses{0};
    Core::TValue<int, System::CMTEventProvider> m_outputBusses{0};
    Core::TValue<double, System::CMTEventProvider> m_sampleRate{0.0};
    Core::TValue<double, System::CMTEventProvider> m_maxBlockSize{0.0};
    // Samples left of each input's MIDI edit. MIDI input starts them and blocks lower them on
    // the audio thread, while the watchdog's clock lowers them after a pause in the blocks.
    std::vector<std::atomic<int>> m_midiEditCountdowns;
    // Raised when a countdown may be above 0: most blocks have none to lower. Taken by the
    // countdown pass only, which raises it again while one still runs.
    System::CChangeFlag m_midiEditRunning;
    // Raised by an output reader, a MIDI edit and a deferred output copy: with the editor
    // closed the watchdog runs only then, and raises it again while its work is unfinished.
    System::CTimerFlag m_outputsWanted;
    int m_midiEditLength = 1;
    std::vector<int> m_lastOutputCC;
    // Written before the pending flags are set; read after they are taken.
    int m_programBank = 0;
    int m_bankSelectHigh = -1;
    int m_bankSelectLow = -1;
    int m_program = -1;
    std::atomic<int> m_programChangePending{0};
    // Raised with the pending flag: the program-change timer runs only then.
    System::CTimerFlag m_programChangeRaised;
    // Raised by each new input value, and while retired values wait for the audio side to let
    // go of them: the release timer runs only then.
    System::CTimerFlag m_releaseRaised;
    // Raised when values that may go bad can have come (a state read, a new input value, the
    // editor's close) and while such values are held; lowered otherwise, so that an instance
    // without them is not woken.
    System::CTimerFlag m_renewalWanted;
    std::unique_ptr<Core::ICommand> m_releaseRequest;
    std::atomic<int> m_bankSelectPending{0};
    Serialization::CIncrementalHistoryManager m_history{this};
    IStaticSettings* m_staticSettings;
    CAudioPluginDefaultSettings* m_defaultSettings;
    DSP::CFilterPropertiesVariations m_properties;
    bool m_guiCopyPending = false;
    // Some changed outputs wait for a copy that may allocate.
    std::atomic<bool> m_outputCopyDeferred{false};
    CPackageInfo m_packageInfo;
    Core::CCharString m_programName{"Default Settings"};
    Core::CCharString m_currentPresetPath;
    int m_currentPresetIndex = -1;
    CInputObjectsLock m_inputObjectsLock;
    // These are held by the audio thread in a block: a child of a fork takes them from it.
    System::CForkSafeLock m_dspStateLock;
    bool m_hasDSPState = false;
    System::CForkSafeLock m_outputObjectsLock;
    mutable System::CCriticalSection m_presetsLock;
    System::CMTEventProvider m_presetChanged;
    InputCurves m_inputCurves;
    InputStrings m_inputStrings;
    InputSurfaces m_inputSurfaces;
    InputCustomProperties m_inputCustomProperties;
    OutputParams m_outputParamCaptures;
    OutputCurves m_outputCurves;
    OutputStrings m_outputStrings;
    OutputSurfaces m_outputSurfaces;
    OutputCustomProperties m_outputCustomProperties;
    std::unique_ptr<Core::ICommand> m_inputCCListener;
    std::unique_ptr<Core::ICommand> m_outputCCListener;
    std::unique_ptr<Core::ICommand> m_editorOpenListener;
    std::unique_ptr<Core::ICommand> m_refreshRateListener;
    Core::ICommand* m_extraListener = nullptr;
    DSP::COutputDataSync m_outputDataSync;
    // The filter's own synchroniser (null: the one above counts), asked once: blocks use it twice.
    DSP::IOutputDataSync* m_filterOutputSync = nullptr;
    PresetFiles m_factoryPresets;
    Containers::Folder<int> m_factoryTree{"Factory Presets"};
    PresetFiles m_userPresets;
    Containers::Folder<int> m_userTree{"User Presets"};
    // Read-only views of the preset lists.
    class CPresetsView : public virtual Containers::IConstVector<IPreset> {
    public:
        explicit CPresetsView(const PresetFiles& list) : m_list(list) {}
        int GetCount() const override { return static_cast<int>(m_list.size()); }
        const IPreset* GetAt(int index) const override
        {
            return index >= 0 && index < GetCount() ? m_list[index].get() : nullptr;
        }

    private:
        const PresetFiles& m_list;
    };
    CPresetsView m_factoryPresetsView{m_factoryPresets};
    CPresetsView m_userPresetsView{m_userPresets};
    std::vector<int> m_bankStarts;
    CXMLPresetFile* m_defaultPreset = nullptr;
    bool m_inputsApplied = false;
    CAudioPluginOptions m_options;
    // Its thread leaves on its own once the instance has gone (CEndingThreads).
    System::TEndingPointer<System::CMessageLoop> m_messageLoop{new System::CMessageLoop};
    System::ITimerProvider* m_timers;
    std::unique_ptr<Core::ICommand> m_releaseTimer;
    std::unique_ptr<Core::ICommand> m_renewalTimer;
    std::unique_ptr<Core::ICommand> m_programChangeTimer;
    std::unique_ptr<Core::ICommand> m_guiThreadCommand;
    std::unique_ptr<Core::ICommand> m_stateChangedForwarder;
    Core::CEventProvider m_stateChanged;
    // Set by every block, set-up and reset; cleared by the watchdog.
    std::atomic<bool> m_blockSeen{false};
    // Its value: processing is active (changed only with the lock held). A child of a fork takes
    // it from a block that its parent's audio thread was running at the fork: that block ended
    // there, and none runs here.
    System::CLockableBool m_processLock;
    std::unique_ptr<Core::ICommand> m_watchdogTimer;
    std::atomic<int> m_watchdogPeriod{50};
    // Milliseconds of watchdog looks without a block while processing is active.
    int m_idleMilliseconds = 0;
    // When the last look counted its time, on the timers' clock; negative before the first.
    std::int64_t m_lastLookMilliseconds = -1;
    std::atomic<Core::ICommand*> m_hostOutputCommand{nullptr};
    bool m_shutDown = false;
    std::atomic<bool> m_readingState{false};
    std::atomic<bool> m_setUp{false};
    std::unique_ptr<CCustomPropInitFactory> m_customPropInitFactory;
    HostParams* m_hostInputs = nullptr;
    System::CChangeFlag* m_hostInputsChanged = nullptr;
    ConstHostParams* m_hostOutputs = nullptr;
};

// The class the host wrapper makes: the base over the process-wide settings.
class CAudioPluginInternals : public CAudioPluginInternalsBase {
public:
    explicit CAudioPluginInternals(const CAudioPluginDefinition& definition);
};

} // namespace Zorvik::Audio::Plugin
