/*
 * Reads a VST 3 plug-in's layout, activates it for a sample rate and bus choice, mirrors its
 * bypass state, and delivers parameter edits while no blocks arrive. The constructor reads buses
 * and parameters and starts a timer; Setup then takes the plug-in from inactive to processing and
 * builds the pointer tables that blocks and flushes use. Edits land in m_params,
 * CollectParameterChanges picks the values that differ from m_lastValuesSent, and a block or
 * FlushParameterChanges carries them over. m_processLock keeps set-up, blocks, timer flushes and
 * release apart. ReleasePlugin leaves null interfaces, which later calls check.
 */
#include "Zorvik/Audio/VST3Host/CVST3AudioProcessor.h"
#include "Zorvik/Audio/VST3Host/VST3PluginCalls.h"

#include "Zorvik/Audio/VST3Host/CVST3EventList.h"
#include "Zorvik/Audio/VST3Host/CVST3ParameterChanges.h"
#include "Zorvik/Audio/VST3Host/VST3ProcessContext.h"
#include "Zorvik/Audio/VST3Host/VST3SpeakerArrangements.h"
#include "Zorvik/Core/CAutoLock.h"

#include <algorithm>

using namespace Steinberg;

namespace Zorvik::Audio::VST3Host {

namespace {

// Takes the pointer by reference so that the member itself becomes null; a second release of the
// same member then does nothing.
template <class T>
void ReleaseInterface(T*& object)
{
    if (object != nullptr)
        object->release();
    object = nullptr;
}

} // namespace

// The initialiser order matters: m_failure refers to the object m_failureRecord owns, m_params is
// handed its address, and the change lists take their size from m_params. A null record is
// replaced by a fresh one, so m_failure has an object to refer to either way.
CVST3AudioProcessor::CVST3AudioProcessor(Vst::IAudioProcessor* processor, Vst::IComponent* component,
                                         Vst::IEditController* controller,
                                         std::shared_ptr<VSTHost::CVSTEffectFailure> failure)
    : m_failureRecord(failure != nullptr ? std::move(failure) : std::make_shared<VSTHost::CVSTEffectFailure>("")),
      m_failure(*m_failureRecord), m_params(controller, &m_failure), m_processor(processor), m_controller(controller), m_component(component),
      m_inputEvents(new CVST3EventList(MaxEventsPerBlock)), m_outputEvents(new CVST3EventList(MaxEventsPerBlock)),
      m_inputChanges(new CVST3ParameterChanges(m_params.GetControllerParamsCount())),
      m_outputChanges(new CVST3ParameterChanges(m_params.GetControllerParamsCount())),
      m_bypassListener(this, &CVST3AudioProcessor::OnBypassParamChanged),
      m_watchdog(this, &CVST3AudioProcessor::OnWatchdogTimer)
{
    // These references are the processor's own and are given back in ReleasePlugin; the caller
    // keeps whatever it held.
    for (FUnknown* object : {static_cast<FUnknown*>(m_processor), static_cast<FUnknown*>(m_controller),
                             static_cast<FUnknown*>(m_component)}) {
        if (object != nullptr)
            object->addRef();
    }
    // Must run before the bypass handling below, which depends on the parameter index found here.
    CallPlugin(m_failure, "buses and parameters (IComponent::getBusInfo, IEditController::getParameterInfo)", true,
               [&] { ReadPluginLayout(); });
    const int count = m_params.GetControllerParamsCount();
    // Starting from the current values means the first block sends just what has been edited since
    // construction, not the whole parameter set.
    m_lastValuesSent.resize(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i)
        m_lastValuesSent[static_cast<size_t>(i)] = m_params.GetNormalizedValue(i);
    if (m_bypassParamIndex >= 0) {
        // Takes over the plug-in's initial bypass state before the listener is attached; from then
        // on the listener keeps m_bypassed in step.
        OnBypassParamChanged();
        // A bypass parameter past the exposed ones is still set by SetBypass, through the
        // controller; only its own edits go unheard then.
        if (CVST3HostParamAdapter* bypass = m_params.GetExposed(m_bypassParamIndex)) {
            bypass->GetValueChangedEvent()->AddListener(&m_bypassListener);
            m_bypassListening = true;
        }
    }
    // Started last: from here OnWatchdogTimer may run on the loop's thread, so the members it
    // reads must already be filled.
    m_loop = m_sharedLoop.GetInstance();
    m_loop->AddTimer(WatchdogPeriodMilliseconds, &m_watchdog);
}

// Queries the optional MIDI mapping, builds the configurations, then scans the controller's
// parameters once for the bypass and program ones. An index that stays -1 tells the other methods
// that the plug-in declares no such parameter.
void CVST3AudioProcessor::ReadPluginLayout()
{
    if (m_controller != nullptr) {
        void* mapping = nullptr;
        // A successful query hands over a reference, which ReleasePlugin gives back. Without the
        // interface the pointer stays null and AddControllerPoint drops controller messages.
        if (m_controller->queryInterface(Vst::IMidiMapping::iid, &mapping) == kResultOk)
            m_midiMapping = static_cast<Vst::IMidiMapping*>(mapping);
    }
    BuildIOConfigurations();
    const int count = m_params.GetControllerParamsCount();
    // The first parameter with each flag wins, and the scan stops as soon as both are found. A
    // parameter whose info cannot be read is skipped.
    for (int i = 0; i < count && (m_bypassParamIndex < 0 || m_programParamIndex < 0); ++i) {
        Vst::ParameterInfo info {};
        if (m_controller->getParameterInfo(i, info) != kResultOk)
            continue;
        if (m_bypassParamIndex < 0 && (info.flags & Vst::ParameterInfo::kIsBypass) != 0)
            m_bypassParamIndex = i;
        if (m_programParamIndex < 0 && (info.flags & Vst::ParameterInfo::kIsProgramChange) != 0) {
            m_programParamIndex = i;
            m_programParamID = info.id;
            // The step count turns a MIDI program number into a normalized value later: program 3
            // of 127 steps becomes 3 / 127.
            m_programStepCount = info.stepCount;
        }
    }
}

CVST3AudioProcessor::~CVST3AudioProcessor()
{
    // Goes first, as it removes the timer whose callback uses the event and change lists released
    // below.
    ReleasePlugin();
    if (m_bypassListening) {
        if (CVST3HostParamAdapter* bypass = m_params.GetExposed(m_bypassParamIndex))
            bypass->GetValueChangedEvent()->RemoveListener(&m_bypassListener);
    }
    m_inputEvents->release();
    m_outputEvents->release();
    m_inputChanges->release();
    m_outputChanges->release();
}

void CVST3AudioProcessor::ReleasePlugin()
{
    // The timer is removed before the lock is taken, and clearing m_loop keeps a second call from
    // removing it again.
    if (m_loop != nullptr) {
        m_loop->RemoveTimer(&m_watchdog, false);
        m_loop = nullptr;
    }
    // Waits for a running block, set-up or flush to end. A block that gets the lock afterwards
    // finds m_processor null and skips the plug-in.
    Core::CAutoLock lock(m_processLock);
    EndPlugin(m_failure, "release", [&] {
        // The parameters are disconnected while the controller is still held; its reference is the
        // last one released.
        m_params.Disconnect();
        ReleaseInterface(m_processor);
        ReleaseInterface(m_component);
        ReleaseInterface(m_midiMapping);
        ReleaseInterface(m_controller);
    });
    // Whatever a failed release left is not touched again.
    m_processor = nullptr;
    m_component = nullptr;
    m_midiMapping = nullptr;
    m_controller = nullptr;
}

const DSP::IIOConfiguration& CVST3AudioProcessor::GetIOConfiguration() const
{
    // m_configuration is set when Setup is given a valid configuration index. Otherwise
    // m_processInfo itself answers as the configuration.
    return m_configuration != nullptr ? *m_configuration : m_processInfo;
}

int CVST3AudioProcessor::GetTailSize() const
{
    // Stays 0 when the plug-in was released or the call does not complete.
    int samples = 0;
    if (m_processor != nullptr)
        CallPlugin(m_failure, "IAudioProcessor::getTailSamples", true,
                   [&] { samples = static_cast<int>(m_processor->getTailSamples()); });
    return samples;
}

// Asked in blocks too: a failure there is told when the plug-in goes.
int CVST3AudioProcessor::GetLatency() const
{
    int samples = 0;
    if (m_processor != nullptr)
        CallPlugin(m_failure, "IAudioProcessor::getLatencySamples", false,
                   [&] { samples = static_cast<int>(m_processor->getLatencySamples()); });
    return samples;
}

// Runs the whole set-up under the process lock, so neither a block nor a timer flush sees
// half-built buses. It also marks the host as processing, which holds the timer's flushes back
// until the idle time has passed.
void CVST3AudioProcessor::Setup(double sampleRate, const Plugin::CAudioProcessSetup& setup)
{
    m_calledSinceTick = true;
    {
        Core::CAutoLock lock(m_processLock);
        m_hostProcessing = true;
        if (m_component != nullptr && m_processor != nullptr)
            CallPlugin(m_failure, "set-up (IAudioProcessor::setupProcessing, IComponent::setActive)", true,
                       [&] { SetUpPlugin(sampleRate, setup); });
        // Opens the timer's flushes, which need the bus tables that SetUpPlugin fills.
        m_setUp = true;
    }
    // Set a second time because set-up can outlast a timer period: a tick in the middle would have
    // taken the first mark, and the idle count should start from the end.
    m_calledSinceTick = true;
}

void CVST3AudioProcessor::SetUpPlugin(double sampleRate, const Plugin::CAudioProcessSetup& setup)
{
    {
        {
            // VST 3 wants processing stopped and the component inactive before setupProcessing and
            // bus changes. Keep this order, and its mirror image at the end of the method.
            StopProcessing();
            m_component->setActive(false);
            m_sampleRate = sampleRate;
            m_maxBlockSize = std::max(setup.maxBlockSize, 0);
            // A maximum of 0 or less means none was given, and the default is announced instead.
            // Process makes the same choice when it cuts a block, so a call stays within what the
            // plug-in was told here.
            const int maxSamples = m_maxBlockSize > 0 ? m_maxBlockSize : Plugin::CAudioProcessSetup::DefaultBlockSize;
            Vst::ProcessSetup processSetup {Vst::kRealtime, Vst::kSample32, maxSamples, sampleRate};
            m_processor->setupProcessing(processSetup);

            const int entries = static_cast<int>(m_busStates.size());
            int entry = 0;
            // One index picks both the configuration and its entry in m_busStates, so the two
            // lists must keep the same order. With no valid index, a configuration matching the
            // bus counts is looked up, and entry 0 is used when there is none.
            if (setup.configurationIndex >= 0 && setup.configurationIndex < entries) {
                entry = setup.configurationIndex;
                m_configuration = m_processInfo.GetConfigurations().GetAt(entry);
            } else {
                m_configuration = nullptr;
                const int found =
                    m_processInfo.FindConfigurationIndex(-1, -1, m_inputBusesCount, m_outputBusesCount);
                entry = found >= 0 && found < entries ? found : 0;
            }
            SetupBuses(m_busStates[static_cast<size_t>(entry)], setup.inputsCount, setup.outputsCount);

            // Input channel n and output channel n share scratch stream n, so the larger side
            // decides the count: 2 inputs and 6 outputs need 6 streams.
            const int scratchCount = std::max(m_inputChannelsCount, m_outputChannelsCount);
            m_scratch.resize(static_cast<size_t>(scratchCount));
            // Sized to the announced maximum now, so that blocks within it need no larger buffers
            // on the audio thread.
            for (DSP::CDynamicAudioStream& stream : m_scratch)
                stream.Resize(maxSamples, false);
            m_inputScratched.assign(static_cast<size_t>(m_inputChannelsCount), false);
            m_outputScratched.assign(static_cast<size_t>(m_outputChannelsCount), false);

            m_component->setActive(true);
            StartProcessing();
            // Asked after activation, since a plug-in may settle its latency only with the sample
            // rate and buses in place. The smaller side gives the channels that have both an input
            // and an output.
            m_latencyBypass.SetChannelsAndMaxDelay(GetLatency(),
                                                   std::min(m_inputChannelsCount, m_outputChannelsCount));
        }
    }
}

// Tells the plug-in the arrangements, activates the connected buses and lays out the pointer
// tables. Expects the component to be inactive and the bus vectors to hold an entry per bus
// already, as they are indexed here without being grown.
void CVST3AudioProcessor::SetupBuses(const BusStates& states, int connectedInputs, int connectedOutputs)
{
    std::vector<Vst::SpeakerArrangement> inputs;
    std::vector<Vst::SpeakerArrangement> outputs;
    for (int b = 0; b < m_inputBusesCount; ++b)
        inputs.push_back(states[static_cast<size_t>(b)].second);
    // The states list inputs first: with 2 input buses, output bus 0 is states[2].
    for (int b = 0; b < m_outputBusesCount; ++b)
        outputs.push_back(states[static_cast<size_t>(m_inputBusesCount + b)].second);
    m_processor->setBusArrangements(inputs.data(), m_inputBusesCount, outputs.data(), m_outputBusesCount);

    const auto setUpSide = [&](Vst::BusDirection direction, int count, int offset, int connected,
                               std::vector<Vst::AudioBusBuffers>& buses, std::vector<Vst::AudioBusBuffers>& flush,
                               std::vector<float*>& pointers) -> int {
        int total = 0;
        std::vector<int> firsts;
        for (int b = 0; b < count; ++b) {
            const auto& [active, arrangement] = states[static_cast<size_t>(offset + b)];
            // A bus is connected while the channels before it do not yet cover the host's count.
            // With two stereo buses and 2 connected channels, the first starts at 0 and is
            // activated, the second starts at 2 and is not. A negative count sets no limit.
            const bool connect = active && !(connected >= 0 && total >= connected);
            m_component->activateBus(Vst::kAudio, direction, b, connect);
            const int channels = CountSpeakers(arrangement);
            buses[static_cast<size_t>(b)] = Vst::AudioBusBuffers {};
            buses[static_cast<size_t>(b)].numChannels = channels;
            flush[static_cast<size_t>(b)] = Vst::AudioBusBuffers {};
            flush[static_cast<size_t>(b)].numChannels = channels;
            firsts.push_back(total);
            // Unconnected buses are counted too, so channel numbers keep matching the
            // configuration whatever the host connects.
            total += channels;
        }
        pointers.assign(static_cast<size_t>(total), nullptr);
        // A second pass, because the table's memory is settled only once its full size is known;
        // pointers taken earlier would dangle after it grows. Blocks later change the table's
        // entries but not its size.
        for (int b = 0; b < count; ++b)
            buses[static_cast<size_t>(b)].channelBuffers32 = pointers.data() + firsts[static_cast<size_t>(b)];
        return total;
    };
    m_inputChannelsCount =
        setUpSide(Vst::kInput, m_inputBusesCount, 0, connectedInputs, m_inputBuses, m_flushInputBuses, m_inputPointers);
    m_outputChannelsCount = setUpSide(Vst::kOutput, m_outputBusesCount, m_inputBusesCount, connectedOutputs,
                                      m_outputBuses, m_flushOutputBuses, m_outputPointers);
    // Calls of 0 samples carry no audio, so their buses point at null channels. Both sides can
    // share one table because its entries stay null; the larger side sets its size.
    m_nullPointers.assign(static_cast<size_t>(std::max(m_inputChannelsCount, m_outputChannelsCount)), nullptr);
    int first = 0;
    for (Vst::AudioBusBuffers& bus : m_flushInputBuses) {
        bus.channelBuffers32 = m_nullPointers.data() + first;
        first += bus.numChannels;
    }
    first = 0;
    for (Vst::AudioBusBuffers& bus : m_flushOutputBuses) {
        bus.channelBuffers32 = m_nullPointers.data() + first;
        first += bus.numChannels;
    }
}

void CVST3AudioProcessor::StartProcessing()
{
    if (m_processing)
        return;
    // The flag makes repeated starts harmless, and StopProcessing mirrors it. It changes even when
    // the plug-in is gone, so the pair stays balanced.
    m_processing = true;
    if (m_processor != nullptr)
        CallPlugin(m_failure, "IAudioProcessor::setProcessing", true, [&] { m_processor->setProcessing(true); });
}

void CVST3AudioProcessor::StopProcessing()
{
    if (!m_processing)
        return;
    m_processing = false;
    if (m_processor != nullptr)
        CallPlugin(m_failure, "IAudioProcessor::setProcessing", true, [&] { m_processor->setProcessing(false); });
}

void CVST3AudioProcessor::SetParamValue(int index, double value)
{
    // The index counts the exposed parameters, not the controller's full list; one out of range is
    // ignored.
    if (index >= 0 && index < m_params.GetCount())
        m_params.GetExposed(index)->ApplyValue(value);
}

void CVST3AudioProcessor::SetBypass(bool bypass)
{
    // The new state is stored before the parameter is touched. When that edit comes back through
    // OnBypassParamChanged, it finds no difference and does not notify again.
    const bool changed = m_bypassed.exchange(bypass) != bypass;
    if (m_bypassParamIndex >= 0) {
        if (CVST3HostParamAdapter* parameter = m_params.GetExposed(m_bypassParamIndex)) {
            const DataModel::Objects::IConstParamInfo& info = parameter->GetInfo();
            parameter->SetValue(bypass ? info.GetMax() : info.GetMin());
        } else {
            // Past the exposed parameters there is no adapter with a range, so the normalized ends
            // 0 and 1 are written directly.
            m_params.SetNormalizedValue(m_bypassParamIndex, bypass ? 1.0 : 0.0);
        }
    }
    if (changed)
        m_bypassChangedEvent.Notify();
}

void CVST3AudioProcessor::OnBypassParamChanged()
{
    // The normalized value is read as a switch: 0.5 itself still counts as not bypassed.
    const bool bypassed = m_params.GetNormalizedValue(m_bypassParamIndex) > 0.5;
    if (m_bypassed.exchange(bypassed) != bypassed)
        m_bypassChangedEvent.Notify();
}

// Gathers the values that differ from those last sent as points at sample 0, and returns null when
// there are none. Callers hold m_processLock, and the list returned is the shared m_inputChanges,
// valid until it is next cleared. With force, unchanged values are sent as well.
Vst::IParameterChanges* CVST3AudioProcessor::CollectParameterChanges(bool force)
{
    m_inputChanges->Clear();
    m_inputChangesPending = false;
    // TakeChanged stands first so that the mark is taken even on a forced call.
    if (!m_params.TakeChanged() && !force)
        return nullptr;
    const int count = static_cast<int>(m_lastValuesSent.size());
    for (int i = 0; i < count; ++i) {
        const double value = m_params.GetNormalizedValue(i);
        double& sent = m_lastValuesSent[static_cast<size_t>(i)];
        // Two failed comparisons mean equal, and a value that is not a number also counts as
        // unchanged instead of being sent.
        if (!force && !(value < sent) && !(value > sent))
            continue;
        // A negative id means there is nothing to address; the value is left unrecorded as sent.
        const std::int64_t id = m_params.GetParamID(i);
        if (id < 0)
            continue;
        sent = value;
        // AddPoint stands left of the ||, so it runs even after an earlier point has set the flag.
        m_inputChangesPending = m_inputChanges->AddPoint(static_cast<Vst::ParamID>(id), 0, value)
                                || m_inputChangesPending;
    }
    return m_inputChangesPending ? m_inputChanges : nullptr;
}

// Delivers changes through a process call of 0 samples, for times when no audio call would carry
// them. The caller holds m_processLock.
void CVST3AudioProcessor::FlushParameterChanges(Vst::IParameterChanges* changes)
{
    if (m_processor == nullptr)
        return;
    FillProcessContext(m_context, nullptr, m_sampleRate);
    Vst::ProcessData data;
    data.processMode = Vst::kRealtime;
    data.symbolicSampleSize = Vst::kSample32;
    data.numSamples = 0;
    data.numInputs = m_inputBusesCount;
    data.numOutputs = m_outputBusesCount;
    data.inputs = m_flushInputBuses.empty() ? nullptr : m_flushInputBuses.data();
    data.outputs = m_flushOutputBuses.empty() ? nullptr : m_flushOutputBuses.data();
    data.inputParameterChanges = changes;
    // Plug-ins may write their own changes at any call; some check that they can.
    data.outputParameterChanges = m_outputChanges;
    data.inputEvents = m_inputEvents;
    data.processContext = &m_context;
    // Called in blocks too: a failure there is told when the plug-in goes.
    CallPlugin(m_failure, "IAudioProcessor::process", false, [&] { m_processor->process(data); });
    // Emptied after the call so that the next block neither repeats these points nor finds old
    // output changes.
    m_outputChanges->Clear();
    m_inputChanges->Clear();
    m_inputChangesPending = false;
}

// Searches the controller's full list by id, so hidden parameters are restored too. An id that is
// not found is ignored.
void CVST3AudioProcessor::RestoreParameterValue(Vst::ParamID id, double normalized)
{
    for (int i = 0; i < m_params.GetControllerParamsCount(); ++i)
        if (m_params.GetParamID(i) == static_cast<std::int64_t>(id)) {
            m_params.SetNormalizedValue(i, normalized);
            return;
        }
}

// Runs every 150 ms on the loop's thread and decides whether the host has gone idle. Ten ticks in
// a row without a call, 10 * 150 = 1500 ms, end host processing; from then on ticks deliver
// pending edits themselves.
void CVST3AudioProcessor::OnWatchdogTimer()
{
    // A failure in a block is told from here, off the audio thread.
    m_failure.Tell();
    if (!m_setUp)
        return;
    if (m_calledSinceTick.exchange(false)) {
        m_idleTicks = 0;
    } else if (m_hostProcessing) {
        // TryLock keeps the timer from waiting on a block. If it fails, the count stays, and the
        // next idle tick tries again.
        if (++m_idleTicks * WatchdogPeriodMilliseconds >= WatchdogIdleMilliseconds && m_processLock.TryLock()) {
            m_idleTicks = 0;
            m_hostProcessing = false;
            m_processLock.Unlock();
        }
    } else {
        m_idleTicks = 0;
    }
    // Also reached in the tick that has just declared the host idle, so pending edits go out
    // without waiting for another one.
    if (!m_hostProcessing && m_processLock.TryLock()) {
        if (Vst::IParameterChanges* changes = CollectParameterChanges(false))
            FlushParameterChanges(changes);
        m_processLock.Unlock();
    }
}

} // namespace Zorvik::Audio::VST3Host
