#pragma once

#include "Zorvik/Audio/DSP/CDynamicAudioStream.h"
#include "Zorvik/Audio/DSP/CIOConfiguration.h"
#include "Zorvik/Audio/DSP/CLatencyDelayLines.h"
#include "Zorvik/Audio/DSP/CProcessInfo.h"
#include "Zorvik/Audio/MIDI/CBufferMIDITarget.h"
#include "Zorvik/Audio/Plugin/IAudioProcessor.h"
#include "Zorvik/Audio/VSTHost/CVSTHostParamsAdapter.h"
#include "Zorvik/System/CCriticalSection.h"
#include "Zorvik/System/CMTEventProvider.h"

#include "Platform/Vst2/Vst2Abi.h"

#include <memory>
#include <mutex>
#include <vector>

namespace Zorvik::Audio::VSTHost {

// The audio side of a hosted VST 2 plug-in: streams, MIDI and transport turned into its calls,
// its channel configuration, resume and suspend, the host's own bypass delayed by the latency
// when the plug-in cannot bypass itself, and its MIDI output collected for the block's target.
// Setup and Process exclude each other, since slot clones share one instance across threads.
class CVSTAudioProcessor : public Plugin::IAudioProcessor {
public:
    static constexpr int kMaxEvents = 2048;
    static constexpr int kDefaultBlockSize = 1024;

    CVSTAudioProcessor(Platform::Vst2::AEffect* effect, Platform::Vst2::audioMasterCallback host);
    ~CVSTAudioProcessor() override;
    CVSTAudioProcessor(const CVSTAudioProcessor&) = delete;
    CVSTAudioProcessor& operator=(const CVSTAudioProcessor&) = delete;

    const DSP::IProcessInfo& GetProcessInfo() const override { return m_processInfo; }
    const DSP::IIOConfiguration& GetIOConfiguration() const override { return m_configuration; }
    // -1 when the plug-in does not say, 0 when it has no tail.
    int GetTailSize() const override;
    int GetLatency() const override;
    void Setup(double sampleRate, const Plugin::CAudioProcessSetup& setup) override;
    void StartProcessing() override;
    // Blocks longer than the set-up's maximum (1024 when none) reach the plug-in in pieces of
    // that size, each with the events that fall into it.
    void Process(const Plugin::CAudioProcessData& data) override;
    void Reserved() override {}
    void StopProcessing() override;
    void SetBypass(bool bypass) override;
    bool IsBypassed() const override { return m_bypassed; }
    // Null when the plug-in bypasses itself.
    Core::IEventProvider* GetBypassChangedEvent() override;
    const Containers::IVector<Param>& GetParams() const override { return m_params; }
    Containers::IVector<Param>& GetParams() override { return m_params; }
    // Straight to the plug-in, without comparing and without notifying.
    void SetParamValue(int index, double value) override;

    // For the host callback.
    CVSTHostParamsAdapter& GetParamsAdapter() { return m_params; }
    Platform::Vst2::VstTimeInfo* GetTimeInfo() { return &m_timeInfo; }
    void SetWantsTimeInfo() { m_wantsTimeInfo = true; }
    double GetSampleRate() const { return m_sampleRate; }
    // -1 before the first Setup, 0 after one without a size.
    int GetMaxBlockSize() const { return m_maxBlockSize; }
    // The plug-in's MIDI output, to the block's target while a block runs, else kept for the
    // next one. True when every MIDI event was taken.
    bool TakeMIDIOutput(const Platform::Vst2::VstEvents* events);

private:
    struct CEventBlock {
        std::int32_t numEvents;
        Platform::Vst2::VstIntPtr reserved;
        Platform::Vst2::VstEvent* events[kMaxEvents];
    };

    void SizeBuffers();
    void FillTimeInfo(const DSP::ITransportInfo* transport);
    void ApplyTimeDefaults();
    void InstallMIDITarget(MIDI::IMIDITarget* target);
    bool ProcessBypass(const Plugin::CAudioProcessData& data);
    // Samples first to first + count of the block: its events, then processReplacing.
    void ProcessPiece(const Plugin::CAudioProcessData& data, int first, int count, int eventsCount);
    void SendEvents(const Plugin::CAudioProcessData& data, int first, int count, int eventsCount);

    CVSTHostParamsAdapter m_params;
    Platform::Vst2::AEffect* m_effect;
    DSP::CProcessInfo m_processInfo;
    DSP::CIOConfiguration m_configuration;
    double m_sampleRate = 44100.0;
    DSP::CLatencyDelayLines m_delayLines;
    std::vector<float*> m_inputs;
    std::vector<float*> m_outputs;
    std::vector<std::unique_ptr<DSP::CDynamicAudioStream>> m_streams;
    int m_maxBlockSize = -1;
    std::unique_ptr<CEventBlock> m_eventBlock;
    std::unique_ptr<Platform::Vst2::VstMidiEvent[]> m_eventRecords;
    bool m_resumed = false;
    bool m_bypassed = false;
    System::CMTEventProvider m_bypassChanged;
    System::CCriticalSection m_midiLock;
    MIDI::IMIDITarget* m_midiTarget = nullptr;
    MIDI::CBufferMIDITarget m_midiBuffer{kMaxEvents};
    bool m_selfBypass = false;
    bool m_wantsTimeInfo = false;
    Platform::Vst2::VstTimeInfo m_timeInfo{};
    std::mutex m_processLock;
};

} // namespace Zorvik::Audio::VSTHost
