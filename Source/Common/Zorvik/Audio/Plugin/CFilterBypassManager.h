#pragma once

#include "Zorvik/Audio/DSP/CDynamicAudioStream.h"
#include "Zorvik/Audio/DSP/CEmptyStream.h"
#include "Zorvik/Audio/DSP/FilterData.h"
#include "Zorvik/Audio/MIDI/IMIDITarget.h"
#include "Zorvik/Core/TDynamicVector.h"
#include "Zorvik/CoreUtilities/TDynamicCollection.h"

namespace Zorvik::Audio::DSP {

class IFilter;
class IIOConfiguration;

// Runs the plug-in's filter for each block and makes the bypass switch click-free and
// latency-true. While bypassed the outputs carry the inputs delayed by the filter's latency,
// the filter keeps running on silence and MIDI input goes straight to MIDI output.
//
// Switching takes two fades of one fade time each (never shorter than the latency):
//   to active:  state 0, the filter's input fades in while the host hears the delayed dry
//               signal; then state 1, the outputs crossfade from dry to processed; then 2.
//   to bypass:  state 1 backwards (processed to dry), then state 0 backwards (the filter's
//               input fades out), then 2 with the filter on silence.
// A switch during a fade reverses the running phase; a switch before the first block with
// samples, or without a fade time, is immediate. A filter that handles bypass itself gets
// every block unchanged.
//
// Everything runs under the plug-in's process lock. Scratch streams and delay lines are
// sized by Setup for the largest block; the block road only allocates for a longer block.
class CFilterBypassManager {
public:
    CFilterBypassManager() = default;
    CFilterBypassManager(const CFilterBypassManager&) = delete;
    CFilterBypassManager& operator=(const CFilterBypassManager&) = delete;

    // Ends every fade. maxBlockSize <= 0 when unknown.
    void Setup(IFilter* filter, double sampleRate, int maxBlockSize);
    void SetFadeTime(double milliseconds);
    void SetBypass(bool bypassed);
    int GetLatency() const { return m_latency; }
    // The fade position's change per sample (negative towards bypass).
    float GetFadeStep() const { return m_step; }

    // The filter's current configuration: channel counts, and the channels of its first input
    // and output busses (-1 without busses). Counted once after each Setup: a filter's
    // configuration changes only with its own set-up, which its owner follows with Setup here.
    struct Channels {
        int inputs = 0;
        int outputs = 0;
        int firstInputBus = -1;
        int firstOutputBus = -1;
    };
    const Channels& GetChannels();

    void Process(const FilterProcessData& data);
    // For a block whose inputs are all silent; answers what the filter's ProcessSilence did.
    bool ProcessSilence(const FilterProcessData& data);

private:
    using Streams = Containers::IVector<IAudioStream>;
    using ScratchStreams = CoreUtilities::TDynamicCollection<CDynamicAudioStream, IAudioStream>;

    // Channel i of the dry signal as channel map[i] of a source.
    class CDryView : public virtual Streams {
    public:
        void Reserve(int count) { m_channels.Resize(count, false); }
        void Map(Streams* source, int count, bool allFromFirst);
        int GetCount() const override { return m_count; }
        const IAudioStream* GetAt(int index) const override;
        IAudioStream* GetAt(int index) override;

    private:
        Streams* m_source = nullptr;
        Core::TDynamicVector<int> m_channels;
        int m_count = 0;
    };

    void UpdateLatency();
    // Moves the inputs through the delay lines when there is latency; the dry signal's source.
    Streams* FeedDelayLines(Streams* inputs, int n);
    // Sends the MIDI input straight on and keeps the filter's MIDI away while bypassed.
    void RouteMIDI(const FilterProcessData& data, FilterProcessData& local);
    Streams& DelayInputs(Streams* inputs, int n, const Channels& channels);
    void DelayLine(CDynamicAudioStream& line, const IAudioStream* input, int n);
    Streams& PrepareScratch(int count, int n);
    void FinishOutputFade(bool fading);

    ScratchStreams m_scratch;
    double m_sampleRate = 0.0;
    // 0: the filter's input is fading; 1: the outputs are crossfading; 2: steady.
    int m_state = 2;
    float m_position = 0.0f;
    // Per sample; positive towards active, negative towards bypass.
    float m_step = 0.0f;
    double m_fadeTimeMs = 0.0;
    bool m_active = true;
    IFilter* m_filter = nullptr;
    ScratchStreams m_delayLines;
    CDryView m_dryView;
    int m_latency = 0;
    // A block with samples went through since Setup.
    bool m_hasRun = false;
    CEmptyStreams m_noStreams{0, 0};
    MIDI::CDummyMidiTarget m_dummyMIDI;
    // Whether m_channels holds the counts of the configuration since the last Setup.
    bool m_channelsCounted = false;
    Channels m_channels;
};

} // namespace Zorvik::Audio::DSP
