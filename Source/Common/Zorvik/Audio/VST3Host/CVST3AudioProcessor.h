#pragma once

#include "Zorvik/Audio/DSP/CDynamicAudioStream.h"
#include "Zorvik/Audio/DSP/CLatencyDelayLines.h"
#include "Zorvik/Audio/DSP/CProcessInfo.h"
#include "Zorvik/Audio/Plugin/IAudioProcessor.h"
#include "Zorvik/Audio/VST3Host/CVST3HostParamsAdapter.h"
#include "Zorvik/Audio/VSTHost/CVSTEffectFailure.h"
#include "Zorvik/Core/TCommand.h"
#include "Zorvik/Core/TSingletonInstance.h"
#include "Zorvik/System/CLockableBool.h"
#include "Zorvik/System/CMTEventProvider.h"
#include "Zorvik/System/CMessageLoopThread.h"

#include "pluginterfaces/vst/ivstaudioprocessor.h"
#include "pluginterfaces/vst/ivstcomponent.h"
#include "pluginterfaces/vst/ivstmidicontrollers.h"
#include "pluginterfaces/vst/ivstprocesscontext.h"

#include <atomic>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace Zorvik::Audio::VST3Host {

class CVST3EventList;
class CVST3ParameterChanges;

// The audio side of a hosted VST 3 plug-in: its channel configurations, its set-up, its blocks
// (cut into calls of at most the set-up's maximum, 1024 samples when none is given) with MIDI,
// parameter changes and transport, and its bypass (the plug-in's own bypass parameter, else
// the input delayed by the plug-in's latency). A watchdog on the process-wide message-loop
// thread sends parameter changes through calls of 0 samples while the host does not process.
class CVST3AudioProcessor : public virtual Plugin::IAudioProcessor {
public:
    static constexpr int WatchdogPeriodMilliseconds = 150;
    static constexpr int WatchdogIdleMilliseconds = 1500;
    static constexpr int MaxEventsPerBlock = 2048;

    // Each interface gets one reference; the controller may be null. The calls into the plug-in
    // are fenced with its failure record (null: one of the processor's own): once it failed,
    // the blocks are silent.
    CVST3AudioProcessor(Steinberg::Vst::IAudioProcessor* processor, Steinberg::Vst::IComponent* component,
                        Steinberg::Vst::IEditController* controller,
                        std::shared_ptr<VSTHost::CVSTEffectFailure> failure = nullptr);
    CVST3AudioProcessor(const CVST3AudioProcessor&) = delete;
    CVST3AudioProcessor& operator=(const CVST3AudioProcessor&) = delete;
    ~CVST3AudioProcessor() override;

    const DSP::IProcessInfo& GetProcessInfo() const override { return m_processInfo; }
    const DSP::IIOConfiguration& GetIOConfiguration() const override;
    int GetTailSize() const override;
    int GetLatency() const override;
    void Setup(double sampleRate, const Plugin::CAudioProcessSetup& setup) override;
    void StartProcessing() override;
    void Process(const Plugin::CAudioProcessData& data) override;
    void Reserved() override {}
    void StopProcessing() override;
    void SetBypass(bool bypass) override;
    bool IsBypassed() const override { return m_bypassed.load(); }
    Core::IEventProvider* GetBypassChangedEvent() override { return &m_bypassChangedEvent; }
    const Containers::IVector<Param>& GetParams() const override { return m_params; }
    Containers::IVector<Param>& GetParams() override { return m_params; }
    void SetParamValue(int index, double value) override;

    // Stops the watchdog and lets the plug-in's interfaces go; every plug-in call is skipped
    // afterwards. Safe to call twice.
    void ReleasePlugin();

    // A parameter's value read back from a record: set in the controller and sent to the
    // processor with the next call, as an edit of the host's is.
    void RestoreParameterValue(Steinberg::Vst::ParamID id, double normalized);

    CVST3HostParamsAdapter& GetParamsAdapter() { return m_params; }

private:
    using SharedLoop = Core::TSingletonInstance<System::CMessageLoopThread, System::CCriticalSection>;
    // Per bus, inputs first: whether it is active and its arrangement.
    using BusStates = std::vector<std::pair<bool, Steinberg::Vst::SpeakerArrangement>>;

    // The buses of a configuration as the plug-in reports them: per side, names and channels.
    struct CLayout {
        std::vector<std::pair<std::string, int>> buses[2];
    };
    struct CLayouts;

    void BuildIOConfigurations();
    void AddIOConfigurations(const std::vector<Steinberg::Vst::SpeakerArrangement>& inputs, int j,
                             const std::vector<Steinberg::Vst::SpeakerArrangement>& outputs, int k, CLayouts& layouts);
    CLayout ReadLayout(int inputBuses, int outputBuses);
    static void FillIOConfiguration(DSP::CIOConfiguration& configuration, const CLayout& layout);
    void SetupBuses(const BusStates& states, int connectedInputs, int connectedOutputs);

    Steinberg::Vst::IParameterChanges* CollectParameterChanges(bool force);
    void FlushParameterChanges(Steinberg::Vst::IParameterChanges* changes);
    void CallProcess(int samples, Steinberg::Vst::IParameterChanges* changes);
    void PrepareChannels(const Plugin::CAudioProcessData& data);
    void AddMIDIInput(const Plugin::CAudioProcessData& data, int offset, int length);
    void AddControllerPoint(int channel, Steinberg::Vst::CtrlNumber controller, int offset, double value);
    void SendMIDIOutput(const Plugin::CAudioProcessData& data, int offset);
    // The set-up's calls into the plug-in, under the process lock.
    void SetUpPlugin(double sampleRate, const Plugin::CAudioProcessSetup& setup);
    // The bus layouts and the bypass and program parameters the plug-in declares.
    void ReadPluginLayout();
    void FinishOutputs(const Plugin::CAudioProcessData& data);
    void OnBypassParamChanged();
    void OnWatchdogTimer();

    const std::shared_ptr<VSTHost::CVSTEffectFailure> m_failureRecord;
    VSTHost::CVSTEffectFailure& m_failure;
    CVST3HostParamsAdapter m_params;
    DSP::CProcessInfo m_processInfo;
    const DSP::IIOConfiguration* m_configuration = nullptr;
    Steinberg::Vst::IAudioProcessor* m_processor;
    Steinberg::Vst::IEditController* m_controller;
    Steinberg::Vst::IComponent* m_component;
    Steinberg::Vst::IMidiMapping* m_midiMapping = nullptr;
    CVST3EventList* m_inputEvents;
    CVST3EventList* m_outputEvents;
    CVST3ParameterChanges* m_inputChanges;
    CVST3ParameterChanges* m_outputChanges;
    // Whether the input changes hold points for the coming call.
    bool m_inputChangesPending = false;
    std::vector<Steinberg::Vst::AudioBusBuffers> m_inputBuses;
    std::vector<Steinberg::Vst::AudioBusBuffers> m_outputBuses;
    std::vector<Steinberg::Vst::AudioBusBuffers> m_flushInputBuses;
    std::vector<Steinberg::Vst::AudioBusBuffers> m_flushOutputBuses;
    // The channel pointers of all buses of a side, each bus pointing at its first channel.
    std::vector<float*> m_inputPointers;
    std::vector<float*> m_outputPointers;
    std::vector<float*> m_nullPointers;
    int m_inputBusesCount = 0;
    int m_outputBusesCount = 0;
    int m_inputChannelsCount = 0;
    int m_outputChannelsCount = 0;
    int m_eventInputBusesCount = 0;
    int m_eventOutputBusesCount = 0;
    std::vector<BusStates> m_busStates;
    int m_bypassParamIndex = -1;
    int m_programParamIndex = -1;
    Steinberg::Vst::ParamID m_programParamID = 0;
    int m_programStepCount = 0;
    double m_sampleRate = 44100.0;
    DSP::CLatencyDelayLines m_latencyBypass;
    std::vector<DSP::CDynamicAudioStream> m_scratch;
    // Whether channel n runs through scratch stream n this block, by side.
    std::vector<bool> m_inputScratched;
    std::vector<bool> m_outputScratched;
    int m_maxBlockSize = -1;
    bool m_processing = false;
    std::atomic<bool> m_bypassed {false};
    System::CMTEventProvider m_bypassChangedEvent;
    Core::TCommand<CVST3AudioProcessor, void> m_bypassListener;
    bool m_bypassListening = false;
    std::vector<double> m_lastValuesSent;
    Steinberg::Vst::ProcessContext m_context {};
    SharedLoop m_sharedLoop;
    System::CMessageLoopThread* m_loop = nullptr;
    System::CLockableBool m_processLock;
    Core::TCommand<CVST3AudioProcessor, void> m_watchdog;
    std::atomic<bool> m_calledSinceTick {false};
    std::atomic<int> m_idleTicks {0};
    std::atomic<bool> m_hostProcessing {false};
    std::atomic<bool> m_setUp {false};
};

} // namespace Zorvik::Audio::VST3Host
