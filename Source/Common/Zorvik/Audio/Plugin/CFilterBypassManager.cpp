/*
 * Stands between the host's block and the filter and decides what the host hears during a fade or
 * bypass. Unless the filter handles bypass itself, such a block picks up the current latency,
 * routes MIDI, builds the delayed dry signal and then acts on m_state. m_state, m_position and the
 * sign of m_step together describe the fade; SetBypass, SetFadeTime and both block methods change
 * them. Setup has to come first, since it supplies the filter, the channel counts and the buffers.
 */
#include "Zorvik/Audio/Plugin/CFilterBypassManager.h"

#include "Zorvik/Audio/DSP/EmptyFilterVectors.h"
#include "Zorvik/Audio/DSP/IFilter.h"
#include "Zorvik/Audio/DSP/StreamFunctions.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace Zorvik::Audio::DSP {

void CFilterBypassManager::CDryView::Map(Streams* source, int count, bool allFromFirst)
{
    // Only the pointer is kept: the view lasts no longer than its source, and only until the next
    // Map.
    m_source = source;
    m_channels.Resize(count, false);
    m_count = m_channels.GetCount();
    for (int i = 0; i < m_count; ++i)
        m_channels[i] = allFromFirst ? 0 : i;
}

const IAudioStream* CFilterBypassManager::CDryView::GetAt(int index) const
{
    return index >= 0 && index < m_count ? m_source->GetAt(m_channels[index]) : nullptr;
}

IAudioStream* CFilterBypassManager::CDryView::GetAt(int index)
{
    return index >= 0 && index < m_count ? m_source->GetAt(m_channels[index]) : nullptr;
}

const CFilterBypassManager::Channels& CFilterBypassManager::GetChannels()
{
    if (m_channelsCounted)
        return m_channels;
    // Without a filter or configuration the counts stay 0 and the busses -1, and that result too
    // is kept until the next Setup.
    const IIOConfiguration* configuration = m_filter != nullptr ? m_filter->GetIOConfiguration() : nullptr;
    m_channelsCounted = true;
    m_channels = Channels();
    if (configuration == nullptr)
        return m_channels;
    m_channels.inputs = configuration->GetInputs().GetCount();
    m_channels.outputs = configuration->GetOutputs().GetCount();
    if (configuration->GetInputBusses().GetCount() > 0)
        m_channels.firstInputBus = configuration->GetInputBusses().GetAt(0)->GetChannelCount();
    if (configuration->GetOutputBusses().GetCount() > 0)
        m_channels.firstOutputBus = configuration->GetOutputBusses().GetAt(0)->GetChannelCount();
    return m_channels;
}

void CFilterBypassManager::Setup(IFilter* filter, double sampleRate, int maxBlockSize)
{
    m_filter = filter;
    if (m_filter != nullptr)
        m_filter->SetBypass(!m_active);
    m_sampleRate = sampleRate;
    // Needed before the delay lines are sized and SetFadeTime works out the step; a negative
    // latency counts as 0.
    m_latency = m_filter != nullptr ? std::max(m_filter->GetLatency(), 0) : 0;
    m_channelsCounted = false;
    const int inputs = GetChannels().inputs;
    const int outputs = GetChannels().outputs;
    const int widest = std::max(inputs, outputs);
    m_scratch.GetVector().Resize(widest, true);
    m_delayLines.GetVector().Resize(inputs, true);
    m_dryView.Reserve(widest);
    for (int i = 0; i < widest; ++i)
        m_scratch.GetVector()[i].Resize(std::max(maxBlockSize, 0), false);
    // Each line holds the latency's history plus one block: latency 64 and blocks of 512 give 576
    // samples.
    for (int i = 0; i < inputs; ++i)
        m_delayLines.GetVector()[i].Resize(m_latency + std::max(maxBlockSize, 0), false);
    ClearStreams(m_delayLines);
    SetFadeTime(m_fadeTimeMs);
    m_state = 2;
    m_hasRun = false;
    m_position = m_active ? 1.0f : 0.0f;
}

void CFilterBypassManager::SetFadeTime(double milliseconds)
{
    m_fadeTimeMs = milliseconds;
    if (m_sampleRate > 0.0 && milliseconds > 0.0) {
        // 48000 Hz and 10 ms give 480 samples, a step of 1/480; a latency of 960 samples lowers it
        // to 1/960. So a full input fade feeds the filter for at least its latency before its
        // output is blended in.
        m_step = static_cast<float>(1.0 / (m_sampleRate * milliseconds * 0.001));
        // A fade never lasts fewer samples than the latency.
        if (m_latency > 0 && 1.0f / static_cast<float>(m_latency) < m_step)
            m_step = 1.0f / static_cast<float>(m_latency);
    } else {
        // Without a usable rate or time a running fade ends at once, and the zero step makes later
        // switches immediate.
        m_state = 2;
        m_step = 0.0f;
    }
    if (!m_active)
        m_step = -m_step;
}

void CFilterBypassManager::SetBypass(bool bypassed)
{
    if (m_filter != nullptr)
        m_filter->SetBypass(bypassed);
    if (m_active == !bypassed)
        return;
    m_active = !bypassed;
    m_step = -m_step;
    // A fade under way keeps its state and position and only turns round: at 0.3 in state 1, a
    // rising fade falls back from 0.3 to 0.
    if (m_step == 0.0f || m_state != 2 || !m_hasRun)
        return;
    // From steady, activation begins with the input fade at 0 and bypass with the output crossfade
    // at 1, so each starts from what is already heard.
    if (m_active) {
        m_step = std::fabs(m_step);
        m_state = 0;
        m_position = 0.0f;
    } else {
        m_step = -std::fabs(m_step);
        m_state = 1;
        m_position = 1.0f;
    }
}

void CFilterBypassManager::UpdateLatency()
{
    // The filter must not be null here; both callers check first. A new latency can change the
    // shortest fade allowed, hence the new step.
    const int latency = std::max(m_filter->GetLatency(), 0);
    if (latency != m_latency) {
        m_latency = latency;
        SetFadeTime(m_fadeTimeMs);
    }
}

void CFilterBypassManager::RouteMIDI(const FilterProcessData& data, FilterProcessData& local)
{
    // m_active already names the target, so MIDI changes its route when a fade starts, not when it
    // ends.
    if (data.midiOutput == nullptr || m_active)
        return;
    if (data.midiInput != nullptr)
        data.midiOutput->SendEvents(*data.midiInput);
    local.midiInput = &TEmptyVector<MIDI::IConstMIDIEvent>::GetInstance();
    local.midiOutput = &m_dummyMIDI;
}

void CFilterBypassManager::DelayLine(CDynamicAudioStream& line, const IAudioStream* input, int n)
{
    const int size = line.GetSize();
    // The newest m_latency samples become the history at the front, moved before the Resize, which
    // can cut off the tail. With latency 3, a line of 7 moves samples 4 to 6 to places 0 to 2, and
    // a block of 4 follows at 3 to 6; read from 0, the input comes 3 samples late.
    if (m_latency < size) {
        float* samples = line.GetBuffer();
        std::memmove(samples, samples + (size - m_latency), static_cast<std::size_t>(m_latency) * sizeof(float));
    }
    line.Resize(n + m_latency, false);
    float* samples = line.GetBuffer();
    if (m_latency > size) {
        // The latency grew: what the line held moves up and silence fills the gap.
        const int gap = m_latency - size;
        std::memmove(samples + gap, samples, static_cast<std::size_t>(size) * sizeof(float));
        std::fill(samples, samples + gap, 0.0f);
    }
    float* tail = samples + m_latency;
    const float* source = input != nullptr ? input->GetConstBuffer() : nullptr;
    const int stride = input != nullptr ? input->GetStride() : 0;
    // A stride of 0 repeats one sample for the whole block; otherwise a short or missing input is
    // filled up with silence.
    const int readable = source == nullptr ? 0 : (stride == 0 ? n : std::clamp(input->GetSize(), 0, n));
    for (int k = 0; k < readable; ++k)
        tail[k] = source[static_cast<long>(k) * stride];
    std::fill(tail + readable, tail + n, 0.0f);
}

CFilterBypassManager::Streams* CFilterBypassManager::FeedDelayLines(Streams* inputs, int n)
{
    Streams* dry = inputs != nullptr ? inputs : &m_noStreams;
    if (m_latency <= 0)
        return dry;
    // A line without an input is fed silence, so that its older samples still move out.
    for (int i = 0; i < m_delayLines.GetCount(); ++i) {
        const IAudioStream* input = i < dry->GetCount() ? dry->GetAt(i) : nullptr;
        DelayLine(m_delayLines.GetVector()[i], input, n);
    }
    return &m_delayLines;
}

CFilterBypassManager::Streams& CFilterBypassManager::DelayInputs(Streams* inputs, int n, const Channels& channels)
{
    Streams* dry = FeedDelayLines(inputs, n);
    int available = dry->GetCount();
    int inCh = channels.inputs;
    int outCh = channels.outputs;
    // Only the first busses count for the dry signal: with 4 inputs in two stereo busses and a
    // stereo output, available drops from 4 to 2 and the second input bus is left out.
    if (channels.firstInputBus >= 0) {
        inCh = channels.firstInputBus;
        available = std::min(available, inCh);
    }
    if (channels.firstOutputBus >= 0) {
        outCh = channels.firstOutputBus;
        available = std::min(available, outCh);
    }
    if (dry->GetCount() > 0 && inCh == 1 && outCh > 1) {
        m_dryView.Map(dry, outCh, true);  // a mono dry signal on every output
        return m_dryView;
    }
    if (available == dry->GetCount())
        return *dry;
    m_dryView.Map(dry, available, false);
    return m_dryView;
}

CFilterBypassManager::Streams& CFilterBypassManager::PrepareScratch(int count, int n)
{
    m_scratch.GetVector().Resize(count, false);
    for (int i = 0; i < count; ++i)
        m_scratch.GetVector()[i].Resize(n, false);
    return m_scratch;
}

void CFilterBypassManager::FinishOutputFade(bool fading)
{
    if (fading)
        return;
    // After the fall to dry, the filter's input fades out from 1 in state 0; after the rise to
    // processed, the switch is complete.
    if (m_step < 0.0f) {
        m_state = 0;
        m_position = 1.0f;
    } else {
        m_state = 2;
    }
}

void CFilterBypassManager::Process(const FilterProcessData& data)
{
    const int n = data.samplesCount;
    m_hasRun = m_hasRun || n != 0;
    if (m_filter == nullptr)
        return;
    if (m_filter->HandlesBypass()) {
        m_filter->Process(data);
        return;
    }
    UpdateLatency();
    if (m_state == 2 && m_active) {
        // Steady and active: the dry signal is not heard, the delay lines only keep its history
        // (there is none without latency).
        if (m_latency > 0)
            FeedDelayLines(data.inputs, n);
        m_filter->Process(data);
        return;
    }
    FilterProcessData local = data;
    RouteMIDI(data, local);
    const Channels& channels = GetChannels();
    Streams& dry = DelayInputs(local.inputs, n, channels);
    const int inputs = channels.inputs;
    const int outputs = channels.outputs;
    FilterProcessData call = local;
    if (m_state == 2) {
        call.inputs = nullptr;
        call.outputs = &PrepareScratch(outputs, n);
        m_filter->ProcessSilence(call);
        if (local.outputs != nullptr)
            CopyStreams(dry, *local.outputs, n);
    } else if (m_state == 1) {
        // The filter writes to scratch because dry can be the host's own inputs, which the
        // crossfade still needs.
        call.outputs = &PrepareScratch(outputs, n);
        for (int i = 0; i < outputs; ++i)
            m_scratch.GetVector()[i].SetSilent(false);
        m_filter->Process(call);
        // Without outputs the fade stands still and state 1 is kept for the next block.
        const bool fading = local.outputs == nullptr ||
                            CrossfadeStreams(dry, m_scratch, *local.outputs, n, m_position, m_step, -1);
        FinishOutputFade(fading);
    } else {
        Streams& scratch = PrepareScratch(std::max(inputs, outputs), n);
        ClearStreams(scratch);
        // The filter gets the undelayed input, scaled by the fade, and works in place in scratch;
        // the host hears only dry in this state.
        const CEmptyStreams silence(inputs, n);
        const Streams& heard = local.inputs != nullptr ? *local.inputs : m_noStreams;
        const bool fading = CrossfadeStreams(silence, heard, scratch, n, m_position, m_step, -1);
        call.inputs = &scratch;
        call.outputs = &scratch;
        m_filter->Process(call);
        if (!fading) {
            m_state = m_step < 0.0f ? 2 : 1;
            if (m_state == 1)
                m_position = 0.0f;
        }
        if (local.outputs != nullptr)
            CopyStreams(dry, *local.outputs, n);
    }
}

bool CFilterBypassManager::ProcessSilence(const FilterProcessData& data)
{
    if (m_filter == nullptr)
        return false;
    if (m_filter->HandlesBypass())
        return m_filter->ProcessSilence(data);
    const int n = data.samplesCount;
    UpdateLatency();
    FilterProcessData local = data;
    RouteMIDI(data, local);
    const Channels& channels = GetChannels();
    const int outputs = channels.outputs;
    CEmptyStreams silence(channels.inputs, n);
    // The delay lines can still hold earlier audio, so dry need not be silent: with latency 64 and
    // blocks of 32, the first two silent blocks still carry it.
    Streams& dry = DelayInputs(&silence, n, channels);
    FilterProcessData call = local;
    if (m_state == 1) {
        call.outputs = &PrepareScratch(outputs, n);
        const bool ran = m_filter->ProcessSilence(call);
        const bool fading = local.outputs == nullptr ||
                            CrossfadeStreams(dry, m_scratch, *local.outputs, n, m_position, m_step, -1);
        FinishOutputFade(fading);
        return ran;
    }
    if (m_state == 0) {
        // The filter's input is silence either way: the fade only has to run its course.
        m_position = std::clamp(m_position + static_cast<float>(n) * m_step, 0.0f, 1.0f);
        // With a step of 1/480, a block of 256 takes position 0.5 past 1; it is clamped to 1, and
        // the output crossfade follows from 0.
        const bool ended = (m_step > 0.0f && m_position >= 1.0f) || m_step == 0.0f ||
                           (m_step < 0.0f && m_position <= 0.0f);
        if (ended) {
            m_state = m_step >= 0.0f ? 1 : 2;
            if (m_state == 1)
                m_position = 0.0f;
        }
    }
    if (m_active)
        return m_filter->ProcessSilence(local);
    // While bypassed, the filter's output ends in scratch and the host gets dry.
    call.outputs = &PrepareScratch(outputs, n);
    const bool ran = m_filter->ProcessSilence(call);
    if (local.outputs != nullptr)
        CopyStreams(dry, *local.outputs, n);
    return ran;
}

} // namespace Zorvik::Audio::DSP
