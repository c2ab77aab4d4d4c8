/*
 * Builds one plug-in instance around a filter and an optional editor object, wires its parts
 * together and takes them apart again. The constructor sizes the parameter lists and capture
 * objects from the filter, then adds listeners and timers. Connect later publishes pointers to
 * these members in m_connections, from which the editor and the plug-in model work. Changes of
 * input objects, editor and model run into a single state-changed event, while timers look after
 * retired values, failed values, outputs and program changes. Shutdown undoes the wiring in a
 * fixed order while the object itself lives on, and the destructor calls it first.
 */
#include "Zorvik/Audio/Plugin/CAudioPluginInternalsBase.h"

#include "Zorvik/Audio/DSP/ChannelCounts.h"
#include "Zorvik/Audio/DSP/FilterExtensions.h"
#include "Zorvik/Audio/DSP/IFilter.h"
#include "Zorvik/Audio/Plugin/AudioObjectConnection.h"
#include "Zorvik/Audio/Plugin/CAudioPluginDllFilePaths.h"
#include "Zorvik/Audio/Plugin/CDSPStateProperty.h"
#include "Zorvik/Audio/Plugin/IAudioPluginDataPath.h"
#include "Zorvik/Audio/Plugin/IPluginGUI.h"
#include "Zorvik/Core/CAutoLock.h"
#include "Zorvik/Audio/Plugin/TAudioPluginConfig.h"
#include "Zorvik/Core/TCommand.h"
#include "Zorvik/CoreUtilities/CLogWriter.h"
#include "Zorvik/DataModel/Objects/CEnumToText.h"
#include "Zorvik/DataModel/Objects/CMTSharedMetadata.h"
#include "Zorvik/DataModel/Objects/ICustomPropertyInit.h"

namespace Zorvik::Audio::Plugin {

namespace {

// How often the custom property values held are asked whether they went bad: a hosted plug-in
// that failed leaves its slot within this.
constexpr int kRenewalPeriod = 250;

// The filter's output objects as the values the output factories start from: a null object
// stands for its description's default.
template <class T, class Info>
class CFilterOutputValuesView : public virtual Containers::IConstValueVector<const T&> {
public:
    // Both lists are held by reference, so neither may go before the view does.
    CFilterOutputValuesView(const Containers::IConstValueVector<const T*>& values,
                            const Containers::IConstVector<Info>& infos)
        : m_values(values), m_infos(infos)
    {
    }
    int GetCount() const override { return m_values.GetCount(); }
    const T& GetValueAt(int index) const override
    {
        // Values and descriptions are matched by index: a null value at 2 is answered with the
        // default of description 2.
        const T* value = m_values.GetValueAt(index);
        return value != nullptr ? *value : m_infos.GetAt(index)->GetDefaultValue();
    }

private:
    const Containers::IConstValueVector<const T*>& m_values;
    const Containers::IConstVector<Info>& m_infos;
};

template <class T, class Info>
CFilterOutputValuesView<T, Info> ViewOutputValues(const Containers::IConstValueVector<const T*>& values,
                                                  const Containers::IConstVector<Info>& infos)
{
    // Deduces both template arguments, so that the constructor's initialiser list need not spell
    // them out.
    return CFilterOutputValuesView<T, Info>(values, infos);
}

// A filter with threads of its own ends them while the host goes on.
void ReleaseFilter(DSP::IFilter* filter)
{
    // The cast decides at run time: a filter that implements IEndingThreads is handed to
    // CEndingThreads, any other is deleted here. A null filter fails the cast and ends in a delete
    // of null, which does nothing.
    if (auto* ending = dynamic_cast<System::IEndingThreads*>(filter))
        System::CEndingThreads::Keep(ending);
    else
        delete filter;
}

} // namespace

// Connects every new custom property value made outside a state read to the plug-in: its
// description's metadata, the global model and the set-up the plug-in has now.
class CAudioPluginInternalsBase::CCustomPropertyInit : public virtual DataModel::Objects::ICustomPropertyInit {
public:
    explicit CCustomPropertyInit(CAudioPluginInternalsBase& owner) : m_owner(owner) {}
    // Stores the bare pointer, so the description has to outlive this object. Values executed
    // before any Connect are passed on with a null description.
    void Connect(const DataModel::Objects::IConstCustomPropertyInfo* info) override { m_info = info; }
    bool Execute(DataModel::Objects::IDynamicPropertyValue* value) override
    {
        // A null value is refused with false; a real one is connected and answered with true.
        if (value == nullptr)
            return false;
        m_owner.ConnectCustomPropertyValue(*value, m_info);
        return true;
    }

private:
    CAudioPluginInternalsBase& m_owner;
    const DataModel::Objects::IConstCustomPropertyInfo* m_info = nullptr;
};

class CAudioPluginInternalsBase::CCustomPropInitFactory : public virtual DataModel::Objects::ICustomPropertyInitFactory {
public:
    explicit CCustomPropInitFactory(CAudioPluginInternalsBase& owner) : m_owner(owner) {}
    // The caller owns the new object. In the constructor below that is the
    // CCustomPropertyValueInitializer, which keeps it in a unique_ptr.
    DataModel::Objects::ICustomPropertyInit* Create() override { return new CCustomPropertyInit(m_owner); }

private:
    CAudioPluginInternalsBase& m_owner;
};

// The factories' value initialiser: a new custom property value is prepared like the others.
class CCustomPropertyValueInitializer
    : public virtual Core::TIArgCommand<DataModel::Objects::IDynamicPropertyValue*> {
public:
    // Takes ownership of init and deletes it with itself; the init object refers back to the
    // plug-in instance, which must therefore outlive both.
    explicit CCustomPropertyValueInitializer(DataModel::Objects::ICustomPropertyInit* init) : m_init(init) {}
    bool Execute(DataModel::Objects::IDynamicPropertyValue* value) override { return m_init->Execute(value); }

private:
    std::unique_ptr<DataModel::Objects::ICustomPropertyInit> m_init;
};

// Members are initialised in the order the class declares them, not in the order of this list. The
// list relies on that: the bypass description and m_filter come before m_inputParams, which comes
// before the MIDI controller and the countdowns it sizes; the locks come before the factories that
// take their addresses; and m_messageLoop comes before m_timers, which may point to it. Moving a
// declaration in the class can break this without any change here.
CAudioPluginInternalsBase::CAudioPluginInternalsBase(const CAudioPluginDefinition& definition,
                                                     IStaticSettings* settings, System::ITimerProvider* timers) try
    : m_filter(definition.filter),
      m_gui(definition.gui),
      m_bypassInfo(0, 0.0, 1.0, 0.0, "Bypass", "", "", new DataModel::Objects::CEnumToText("Off;On", 0)),
      m_inputParams(m_bypassParam, m_filter->GetInputParams()),
      m_outputParams(&m_filter->GetOutputParams()),
      m_model(definition.modelFactory, definition.modelPreparer),
      m_midiController(m_inputParams.GetCount(), m_filter->GetOutputParams().GetCount()),
      m_midiEditCountdowns(static_cast<std::size_t>(m_inputParams.GetCount())),
      m_lastOutputCC(static_cast<std::size_t>(m_filter->GetOutputParams().GetCount()), -1),
      m_staticSettings(settings),
      m_defaultSettings(settings->GetDefaultSettings()),
      m_inputCurves(m_filter->GetInputCurves(), &m_inputObjectsLock),
      m_inputStrings(m_filter->GetInputStrings(), &m_inputObjectsLock),
      m_inputSurfaces(m_filter->GetInputSurfaces(), &m_inputObjectsLock),
      m_inputCustomProperties(m_filter->GetInputCustomProperties(), &m_inputObjectsLock),
      m_outputParamCaptures(m_filter->GetPrivateOutputParams().GetCount()),
      m_outputCurves(m_filter->GetOutputCurves(),
                     ViewOutputValues(m_filter->GetOutputCurveValues(), m_filter->GetOutputCurves()), &m_outputObjectsLock),
      m_outputStrings(m_filter->GetOutputStrings(), m_filter->GetOutputStringValues(), &m_outputObjectsLock),
      m_outputSurfaces(m_filter->GetOutputSurfaces(),
                       ViewOutputValues(m_filter->GetOutputSurfaceValues(), m_filter->GetOutputSurfaces()),
                       &m_outputObjectsLock),
      m_outputCustomProperties(
          m_filter->GetOutputCustomProperties(),
          ViewOutputValues(m_filter->GetOutputCustomPropertyValues(), m_filter->GetOutputCustomProperties()),
          &m_outputObjectsLock),
      m_options(definition.options),
      m_timers(timers != nullptr ? timers : m_messageLoop.get()),
      m_customPropInitFactory(std::make_unique<CCustomPropInitFactory>(*this))
{
    using Self = CAudioPluginInternalsBase;
    // Events and connections are given bare pointers to these commands, so they are members that
    // live as long as the instance.
    m_guiThreadCommand = std::make_unique<Core::TCommand<Self>>(this, &Self::RunGUIThreadCommand);
    m_stateChangedForwarder = std::make_unique<Core::TCommand<Self>>(this, &Self::NotifyStateChanged);
    m_releaseRequest = std::make_unique<Core::TCommand<Self>>(this, &Self::RequestRelease);
    // Processing counts as active from the start. The value is set here before any timer is added
    // and before the host gets the instance.
    m_processLock.value = true;

    // The bypass can be locked against preset loads like any other parameter.
    DataModel::Objects::CMTSharedMetadata metadata;
    metadata.AddLockedItem();
    m_bypassInfo.SetMetadata(&metadata);

    if (definition.packageInfo != nullptr) {
        // A copy is kept and published, so the editor's pointer does not depend on how long the
        // definition lives.
        m_packageInfo.CopyFrom(*definition.packageInfo);
        m_connections.packageInfo = &m_packageInfo;
    }

    const ParamInfos& privateOutputs = m_filter->GetPrivateOutputParams();
    for (int i = 0; i < privateOutputs.GetCount(); ++i) {
        // The captures were created in the initialiser list, one for each private output, so the
        // index fits both lists. An output without a description leaves its capture as it was
        // constructed.
        DataModel::Objects::CMTCaptureParam& capture = m_outputParamCaptures.GetVector()[i];
        if (const DataModel::Objects::IConstParamInfo* info = privateOutputs.GetAt(i)) {
            capture.GetWritableInfo().CopyFrom(*info);
            capture.SetValue(info->GetDefaultValue());
        }
    }

    for (int i = 0; i < m_inputCustomProperties.GetCount(); ++i) {
        auto& factory = m_inputCustomProperties.GetFactory(i);
        DataModel::Objects::ICustomPropertyInit* init = m_customPropInitFactory->Create();
        // The description belongs to the factory at the same index, so every value this factory
        // makes later is connected with the right metadata.
        init->Connect(&factory.GetInfo());
        factory.SetValueInitializer(new CCustomPropertyValueInitializer(init));
        // The first value was made before the factory had its initialiser.
        if (DataModel::Objects::IDynamicPropertyValue* value = factory.CreateValue()) {
            // m_setUp is still false during construction, so the value is connected without an
            // audio set-up. When CreateValue gives null, nothing is connected or adopted.
            init->Execute(value);
            factory.AdoptValue(value);
        }
    }

    m_inputCCListener = std::make_unique<Core::TCommand<Self>>(this, &Self::OnInputCCSettingsChanged);
    m_outputCCListener = std::make_unique<Core::TCommand<Self>>(this, &Self::OnOutputCCSettingsChanged);
    m_refreshRateListener = std::make_unique<Core::TCommand<Self>>(this, &Self::OnOutputRefreshRateChanged);
    // The default settings are shared by the process and outlive the instance, so the destructor
    // has to take these three listeners off again.
    m_defaultSettings->GetInputCCSettingsChangedEvent()->AddListener(m_inputCCListener.get());
    m_defaultSettings->GetOutputCCSettingsChangedEvent()->AddListener(m_outputCCListener.get());
    m_defaultSettings->GetOutputRefreshRateChangedEvent()->AddListener(m_refreshRateListener.get());
    m_editorOpenListener = std::make_unique<Core::TCommand<Self>>(this, &Self::OnEditorOpenChanged);
    m_editorOpen.GetValueChangedEvent()->AddListener(m_editorOpenListener.get());
    // No editor is open yet.
    OnEditorOpenChanged();

    // GetProductInfo prefers this copy to what the filter says about itself, and the copy stays
    // valid after Shutdown has released the filter.
    if (definition.productInfo != nullptr)
        m_productInfoCopy = std::make_unique<DSP::CFilterProductInfo>(definition.productInfo);

    m_properties.Setup(*m_filter, 2);
    m_properties.Initialize(*m_filter, 2);
    // Undo and redo feed the state only what differs between two steps.
    m_history.SetMaxSteps(static_cast<int>(m_options.maxUndoSteps));
    m_history.SetIncrementalRestore(true);

    // The definition's rate and Initialize come first, because the lines after them read the MIDI
    // mappings and the refresh rate back from m_defaultSettings.
    m_defaultSettings->SetDefaultOutputRefreshRate(definition.defaultOutputDataRate);
    m_staticSettings->Initialize(m_inputParams, *m_outputParams);
    m_defaultSettings->GetInputCCSettings(m_midiController.GetInputCCSettings());
    m_defaultSettings->GetOutputCCSettings(m_midiController.GetOutputCCSettings());
    m_outputDataSync.SetRate(m_defaultSettings->GetOutputRefreshRate());
    // The pointer belongs to the filter and is kept to save asking again; Shutdown clears it once
    // the filter is gone. Both clocks get the same rate, so it does not matter here which of them
    // counts.
    m_filterOutputSync = m_filter->GetOutputDataSync();
    if (m_filterOutputSync != nullptr)
        m_filterOutputSync->SetRate(m_defaultSettings->GetOutputRefreshRate());

    {
        const Core::CAutoLock guard(m_presetsLock);
        ScanPresets(m_staticSettings->GetDataPaths()->GetFactoryPresetsFolder(), m_factoryTree, m_factoryPresets, 0,
                    nullptr);
    }
    RescanUserPresets();

    m_hasDSPState = m_filter->GetDSPState() != nullptr;

    // The instance always has a loop object, but starts it only when no other timer provider was
    // given.
    if (m_timers == m_messageLoop.get())
        m_messageLoop->Start();
    if (HasInputObjects()) {
        if (m_options.guiThreadCustomProperties) {
            // This ties the factories to the thread that runs the constructor. Shutdown may run on
            // another one, which is why it calls TakeOwnership before it frees retired values.
            for (int i = 0; i < m_inputCustomProperties.GetCount(); ++i)
                m_inputCustomProperties.GetFactory(i).RestrictToThisThread();
        }
        m_releaseTimer = std::make_unique<Core::TCommand<Self>>(this, &Self::RunReleaseTimer);
        // The timer must exist before m_releaseRequest is added to the input events further down,
        // as that step is skipped when m_releaseTimer is null.
        m_timers->AddFlaggedTimer(100, m_releaseTimer.get(), m_releaseRaised);
    }
    // An editor object alone is reason enough for this timer, since it may hold values of its own
    // that go bad.
    if (m_inputCustomProperties.GetCount() > 0 || m_gui != nullptr) {
        m_renewalTimer = std::make_unique<Core::TCommand<Self>>(this, &Self::RunRenewalTimer);
        m_timers->AddFlaggedTimer(kRenewalPeriod, m_renewalTimer.get(), m_renewalWanted);
        // Raised by hand once, so that the first look covers the values made during construction.
        m_renewalWanted.Raise();
    }

    // Without process information both connected counts stay at 0.
    if (const DSP::IProcessInfo* info = m_filter->GetProcessInfo()) {
        m_connectedInputs.SetValue(info->GetInputs().GetCount());
        m_connectedOutputs.SetValue(info->GetOutputs().GetCount());
    }

    // Added after the first custom property values were adopted, so that these do not count as
    // changes of the state.
    ForEachInputEvent(true, m_stateChangedForwarder.get());
    if (m_releaseTimer != nullptr)
        ForEachInputEvent(true, m_releaseRequest.get());
    if (m_gui != nullptr)
        m_gui->GetChangedEvent()->AddListener(m_stateChangedForwarder.get());
    m_model.GetModelChangedEvent().AddListener(m_stateChangedForwarder.get());

    // The watchdog comes after the filter, the clocks and the listeners are in place. Its period
    // is stored before it is scheduled, because IsWatchdogFlagged tells from the stored period
    // which kind of timer runs.
    m_watchdogTimer = std::make_unique<Core::TCommand<Self>>(this, &Self::RunWatchdog);
    m_watchdogPeriod = ChooseWatchdogPeriod();
    ScheduleWatchdog(m_watchdogPeriod);
    // With guiThreadProgramChanges set there is no timer for them; Connect then publishes
    // m_guiThreadCommand for the editor's side instead.
    if (!m_options.guiThreadProgramChanges) {
        m_programChangeTimer = std::make_unique<Core::TCommand<Self>>(this, &Self::RunProgramChangeTimer);
        m_timers->AddFlaggedTimer(50, m_programChangeTimer.get(), m_programChangeRaised);
    }
} catch (...) {
    // The filter and the editor object are the instance's from its start: one that cannot be
    // made lets them go, once.
    delete definition.gui;
    // When this handler runs, the members are already destroyed, so it reads the definition and
    // not m_filter or m_gui. The destructor does not run for an object that was never completed,
    // so nothing is deleted twice. The exception goes on to the caller by itself at the end of the
    // handler.
    ReleaseFilter(definition.filter);
}

CAudioPluginInternalsBase::~CAudioPluginInternalsBase()
{
    // Does nothing when the host wrapper has already shut the instance down.
    Shutdown();
    // The editor object was disconnected in Shutdown and is deleted only now. After
    // LeaveGUIAsForked the pointer is null, so the object left behind is not touched.
    delete m_gui;
    m_gui = nullptr;
    // The commands die with the members right after this body, and the settings must not keep
    // pointers to them.
    m_defaultSettings->GetInputCCSettingsChangedEvent()->RemoveListener(m_inputCCListener.get());
    m_defaultSettings->GetOutputCCSettingsChangedEvent()->RemoveListener(m_outputCCListener.get());
    m_defaultSettings->GetOutputRefreshRateChangedEvent()->RemoveListener(m_refreshRateListener.get());
    m_editorOpen.GetValueChangedEvent()->RemoveListener(m_editorOpenListener.get());
}

bool CAudioPluginInternalsBase::OnEditorOpenChanged()
{
    // A window that closes leaves its values to the editor's state.
    m_renewalWanted.Raise();
    // The filter is told of the opening with 1 and of the closing with 0, whether or not the
    // watchdog's period changes.
    m_filter->CallExtension(DSP::kExtensionEditorOpen, m_editorOpen.GetValue() ? 1 : 0, 0);
    const int period = ChooseWatchdogPeriod();
    // The exchange stores the new period and returns the old one, so the watchdog is scheduled
    // again only on a real change. On the instance's own loop, opening the editor goes from 2000
    // to 50; with another provider it is 50 both times and nothing happens. The constructor's
    // first call finds no watchdog timer yet and leaves the period alone.
    if (m_watchdogTimer != nullptr && period != m_watchdogPeriod.exchange(period))
        ScheduleWatchdog(period);
    return true;
}

namespace {
// Besides being a time in milliseconds, this value marks the flagged kind of watchdog:
// IsWatchdogFlagged and ScheduleWatchdog compare with it. The period used otherwise must therefore
// stay different from it.
constexpr int kClosedEditorWatchdogPeriod = 2000;
}

int CAudioPluginInternalsBase::ChooseWatchdogPeriod() const
{
    // Another provider gets 50 even while the editor is closed, since the slow, flagged look
    // belongs to the instance's own loop.
    return m_timers == m_messageLoop.get() && !m_editorOpen.GetValue() ? kClosedEditorWatchdogPeriod : 50;
}

bool CAudioPluginInternalsBase::IsWatchdogFlagged() const
{
    return m_watchdogPeriod == kClosedEditorWatchdogPeriod;
}

void CAudioPluginInternalsBase::ScheduleWatchdog(int period)
{
    // The flagged timer waits for m_outputsWanted, which AskForOutputs raises; the plain one runs
    // at each period without being asked.
    if (period == kClosedEditorWatchdogPeriod)
        m_timers->AddFlaggedTimer(period, m_watchdogTimer.get(), m_outputsWanted);
    else
        m_timers->AddTimer(period, m_watchdogTimer.get());
}

void CAudioPluginInternalsBase::AskForOutputs()
{
    // Raising wakes the loop: a reader asking many times a second signals it once per look.
    if (!m_outputsWanted.IsRaised())
        m_outputsWanted.Raise();
}

// Fills m_connections completely before the model and the editor see it. The record holds bare
// pointers to members, to the filter's data and to the host's lists, so the host's lists must stay
// alive until Shutdown has disconnected the editor.
void CAudioPluginInternalsBase::Connect(HostParams* hostInputs, ConstHostParams* hostOutputs, Core::ICommand* extraListener,
                                        Core::ICommand* hostOutputCommand, System::CChangeFlag* hostInputsChanged)
{
    m_hostInputs = hostInputs;
    m_hostInputsChanged = hostInputsChanged;
    m_hostOutputs = hostOutputs;
    CGUIConnections& c = m_connections;
    c.productInfo = GetProductInfo();
    c.processInfo = m_filter->GetProcessInfo();
    c.connectedInputs = &m_connectedInputs;
    c.connectedOutputs = &m_connectedOutputs;
    c.inputBusses = &m_inputBusses;
    c.outputBusses = &m_outputBusses;
    c.hostInputParams = hostInputs;
    c.inputStrings = &m_inputStrings;
    c.inputCurves = &m_inputCurves;
    c.inputSurfaces = &m_inputSurfaces;
    c.inputCustomProperties = &m_inputCustomProperties;
    c.hostOutputParams = hostOutputs;
    // These are the filter's private outputs, captured by the instance; the outputs the host knows
    // come through hostOutputParams.
    c.outputParams = &m_outputParamCaptures;
    c.outputStrings = &m_outputStrings;
    c.outputCurves = &m_outputCurves;
    c.outputSurfaces = &m_outputSurfaces;
    c.outputCustomProperties = &m_outputCustomProperties;
    // The instance itself serves as plug-in state, as presets manager and, for a filter with a DSP
    // state, as custom property factory, each time through another of its interfaces.
    c.pluginState = this;
    c.historyManager = &m_history;
    c.midiController = &m_midiController;
    c.defaultSettings = m_defaultSettings;
    c.midiInputDefault = &m_midiInputDefault;
    c.midiOutputDefault = &m_midiOutputDefault;
    c.presetsManager = this;
    c.dataPaths = m_staticSettings->GetDataPaths();
    c.sampleRate = &m_sampleRate;
    c.maxBlockSize = &m_maxBlockSize;
    c.editorOpen = &m_editorOpen;
    c.options = m_options;
    // The command is published only when one of the two options leaves work to the GUI thread.
    if (m_options.guiThreadCustomProperties || m_options.guiThreadProgramChanges)
        c.guiThreadCommand = m_guiThreadCommand.get();
    c.pluginModel = &m_model;
    c.customPropertyInitFactory = m_customPropInitFactory.get();
    if (m_filter->GetDSPState() != nullptr)
        c.customPropertyFactory = this;

    CPluginModelConnections model;
    const IAudioPluginDataPath* paths = m_staticSettings->GetDataPaths();
    // Without data paths the model's file and folder entries keep their initial values.
    if (paths != nullptr) {
        model.modelFile = paths->GetModelFilePath();
        model.sharedModelFile = paths->GetSharedModelFilePath();
        model.globalModelFile = paths->GetGlobalModelFilePath();
        model.globalSettingsFolder = paths->GetGlobalSettingsFolder();
    }
    model.customPropertyInitFactory = m_customPropInitFactory.get();
    model.record = &m_connections;
    // The model is connected before the editor, which can reach it through pluginModel as soon as
    // it gets the record.
    m_model.SetConnections(&model);

    if (m_gui != nullptr)
        m_gui->Connect(&m_connections);
    // Remembered so that Shutdown can take the same listener off the same events; null means there
    // is none.
    m_extraListener = extraListener;
    if (extraListener != nullptr)
        ForEachInputEvent(true, extraListener);
    // Atomic, because timers may already be running while the host connects. Shutdown sets it back
    // to null before the filter goes.
    m_hostOutputCommand = hostOutputCommand;
}

void CAudioPluginInternalsBase::AwaitRunningBlock()
{
    // Getting the lock is the whole wait: a running block holds it until its end. This does not
    // keep a later block from starting, and the caller must not hold the lock itself.
    m_processLock.Lock();
    m_processLock.Unlock();
}

// Takes the instance apart from the outside in: first timers, then listeners and the editor, then
// the filter, and last the retired values and the model. The steps depend on this order, as each
// removes users of what the later ones free. Afterwards the object still exists and m_filter is
// null.
void CAudioPluginInternalsBase::Shutdown()
{
    // A second call returns here, so the host wrapper may shut down early and the destructor may
    // call again.
    if (m_shutDown)
        return;
    for (auto* timer : {&m_releaseTimer, &m_renewalTimer, &m_watchdogTimer, &m_programChangeTimer}) {
        // Which timers exist depends on the options and on the filter's objects, hence the test.
        // They leave the provider before the commands they point to are freed below.
        if (*timer != nullptr)
            m_timers->RemoveTimer(timer->get(), false);
    }
    m_messageLoop->RequestEnd();
    m_releaseTimer.reset();
    m_renewalTimer.reset();
    m_watchdogTimer.reset();
    m_programChangeTimer.reset();

    if (m_extraListener != nullptr)
        ForEachInputEvent(false, m_extraListener);
    ForEachInputEvent(false, m_stateChangedForwarder.get());
    // Without a release timer this command was never added, but then there are no input objects
    // either and the loop has nothing to visit.
    ForEachInputEvent(false, m_releaseRequest.get());
    DisconnectCustomPropertyValues();
    m_hostOutputCommand = nullptr;
    if (m_gui != nullptr) {
        m_gui->GetChangedEvent()->RemoveListener(m_stateChangedForwarder.get());
        // The editor lets go of the connections before the filter is released, because the record
        // may point to the filter's own process and product information.
        m_gui->Connect(nullptr);
    }
    ReleaseFilter(m_filter);
    // GetProductInfo and GetDefaultChannelCounts test for this null and still give an answer after
    // the shutdown.
    m_filter = nullptr;
    // Its logs are written, and the writer gone, before a host that unloads the module right after.
    CoreUtilities::CLogWriter::AwaitEnd(System::CEndingThreads::kCloseWait);
    m_filterOutputSync = nullptr;
    m_properties.ReleaseValues();

    // Everything retired is freed now, whichever thread owned the custom properties.
    const bool guiThreadCustomProperties = m_options.guiThreadCustomProperties;
    // The option is switched off only for the final release and put back after it, since
    // m_connections has a copy of its own and the rest of the object should look unchanged.
    m_options.guiThreadCustomProperties = false;
    for (int i = 0; i < m_inputCustomProperties.GetCount(); ++i)
        m_inputCustomProperties.GetFactory(i).TakeOwnership();
    // Called directly, because the timer that would run it has been removed above.
    RunReleaseTimer();
    m_options.guiThreadCustomProperties = guiThreadCustomProperties;
    m_model.GetModelChangedEvent().RemoveListener(m_stateChangedForwarder.get());
    m_model.SetConnections(nullptr);
    m_shutDown = true;
}

void CAudioPluginInternalsBase::RunTimersFromHostIdle()
{
    if (m_timers == m_messageLoop.get())
        m_messageLoop->RunDueTimers();
}

void CAudioPluginInternalsBase::LeaveTimersToLoop()
{
    if (m_timers == m_messageLoop.get())
        m_messageLoop->LeaveTimersToLoop();
}

// The answer is never null. A pointer to the filter's own information holds only until Shutdown,
// while the copy lives as long as the instance.
const DSP::IConstFilterProductInfo* CAudioPluginInternalsBase::GetProductInfo() const
{
    if (m_productInfoCopy != nullptr)
        return m_productInfoCopy.get();
    if (m_filter != nullptr && m_filter->GetProductInfo() != nullptr)
        return m_filter->GetProductInfo();
    // One empty record serves all instances that have nothing better to offer.
    static const DSP::CFilterProductInfo empty("", "", "", "", "", 13);
    return &empty;
}

void CAudioPluginInternalsBase::GetDefaultChannelCounts(int& inputs, int& outputs) const
{
    inputs = 0;
    outputs = 0;
    if (m_filter != nullptr) {
        if (const DSP::IProcessInfo* info = m_filter->GetProcessInfo()) {
            inputs = info->GetInputs().GetCount();
            outputs = info->GetOutputs().GetCount();
        }
    }
    // Without a filter or its process information, 0 and 0 go into this step; otherwise it gets
    // the filter's input and output counts.
    DSP::CompleteChannelCounts(inputs, outputs);
}

bool CAudioPluginInternalsBase::HasInputObjects() const
{
    // Input parameters do not count here: the answer decides whether the release timer is needed,
    // and that timer serves the four kinds of input objects.
    return m_inputStrings.GetCount() + m_inputCurves.GetCount() + m_inputSurfaces.GetCount() +
               m_inputCustomProperties.GetCount() > 0;
}

void CAudioPluginInternalsBase::ForEachInputEvent(bool add, Core::ICommand* command)
{
    // A generic lambda, because the four factory sets are different types that offer the same
    // calls. Adding and removing share the one walk, so a listener is taken off exactly the events
    // it was put on.
    auto apply = [&](auto& factories) {
        for (int i = 0; i < factories.GetCount(); ++i) {
            Core::IEventProvider* event = factories.GetFactory(i).GetValueChangedEvent();
            if (add)
                event->AddListener(command);
            else
                event->RemoveListener(command);
        }
    };
    apply(m_inputStrings);
    apply(m_inputCurves);
    apply(m_inputSurfaces);
    apply(m_inputCustomProperties);
}

bool CAudioPluginInternalsBase::NotifyStateChanged()
{
    // Input objects, editor and model all end here, so a listener of m_stateChanged is not told
    // which of them changed.
    m_stateChanged.Notify();
    return true;
}

bool CAudioPluginInternalsBase::OnInputCCSettingsChanged()
{
    // An instance with a mapping of its own keeps it; only one that follows the global defaults
    // takes over the new settings.
    if (m_midiInputDefault.GetValue())
        m_defaultSettings->GetInputCCSettings(m_midiController.GetInputCCSettings());
    return true;
}

bool CAudioPluginInternalsBase::OnOutputCCSettingsChanged()
{
    // Follows its own flag, so the output mapping can track the defaults while the input mapping
    // does not, or the other way round.
    if (m_midiOutputDefault.GetValue())
        m_defaultSettings->GetOutputCCSettings(m_midiController.GetOutputCCSettings());
    return true;
}

bool CAudioPluginInternalsBase::OnOutputRefreshRateChanged()
{
    // Unlike the MIDI mappings, the rate has no flag of its own, so a new default applies to every
    // instance.
    SetOutputDataRate(m_defaultSettings->GetOutputRefreshRate());
    return true;
}

DataModel::Objects::ICaptureCustomProperty* CAudioPluginInternalsBase::CreateCustomProperty()
{
    // The caller receives a new object that works on the filter directly and is given the lock
    // guarding the filter's state.
    return new CDSPStateProperty(m_filter, &m_dspStateLock);
}

void CAudioPluginInternalsBase::ConnectCustomPropertyValue(DataModel::Objects::IDynamicPropertyValue& value,
                                                           const DataModel::IConstObjectInfo* info)
{
    // Before the first set-up there is no audio set-up to give (a sample rate of 0 would reach
    // a hosted plug-in as one); the set-up hands every such value the real one.
    CAudioSetup setup;
    FillAudioSetup(setup);
    // The set-up is filled in either case, but handed over only once m_setUp is true; until then
    // the value gets null in its place.
    ConnectAudioObject(value, info, m_model.GetGlobalModel(), m_setUp ? &setup : nullptr);
}

// The values stay with their factories until the instance dies; what they hold of the plug-in
// is given back now.
void CAudioPluginInternalsBase::DisconnectCustomPropertyValues()
{
    auto disconnect = [](auto& factories, Core::ILock& lock, bool metadata) {
        // The lock belongs to one set of factories and is released before the next call takes the
        // other, so the input and output locks are never held together.
        const Core::CAutoLock guard(lock);
        for (int i = 0; i < factories.GetCount(); ++i) {
            // Factories that hold no object are passed over.
            if (auto* value = factories.GetFactory(i).GetHeldObject())
                DisconnectAudioObject(*value, metadata);
        }
    };
    // The flag is true for the input values, which were connected with their description's
    // metadata, and false for the outputs.
    disconnect(m_inputCustomProperties, m_inputObjectsLock, true);
    disconnect(m_outputCustomProperties, m_outputObjectsLock, false);
}

void CAudioPluginInternalsBase::FillAudioSetup(CAudioSetup& setup) const
{
    setup.sampleRate = m_sampleRate.GetValue();
    // The size is kept as a double and rounded here: 511.9999 gives 512, where plain truncation
    // would give 511.
    setup.maxBlockSize = static_cast<int>(m_maxBlockSize.GetValue() + 0.5);
    setup.connectedInputs = m_connectedInputs.GetValue();
    setup.connectedOutputs = m_connectedOutputs.GetValue();
    setup.inputBusses = m_inputBusses.GetValue();
    setup.outputBusses = m_outputBusses.GetValue();
}

// Leaves out the timer provider, so an instance made this way runs on its own message loop.
CAudioPluginInternals::CAudioPluginInternals(const CAudioPluginDefinition& definition)
    : CAudioPluginInternalsBase(definition,
                                &TAudioPluginConfig<CAudioPluginDllFilePaths>::GetInstance(definition.packageInfo))
{
}

} // namespace Zorvik::Audio::Plugin
