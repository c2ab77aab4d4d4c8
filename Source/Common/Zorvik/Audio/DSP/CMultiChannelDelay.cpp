#include "Zorvik/Audio/DSP/CMultiChannelDelay.h"

#include "Zorvik/Audio/DSP/StreamFunctions.h"

#include <algorithm>
#include <cstring>

namespace Zorvik::Audio::DSP {

namespace {

// Copies count samples out of a ring from index start on, wrapping at the end.
void CopyFromDelayRing(const float* ring, int size, int start, float* output, int count)
{
    const int first = std::min(count, size - start);
    std::memcpy(output, ring + start, sizeof(float) * first);
    std::memcpy(output + first, ring, sizeof(float) * (count - first));
}

// Stores count samples (null: zeros) into a ring from index start on, wrapping at the end.
void CopyIntoDelayRing(float* ring, int size, int start, const float* input, int count)
{
    const int first = std::min(count, size - start);
    if (input == nullptr) {
        std::fill_n(ring + start, first, 0.f);
        std::fill_n(ring, count - first, 0.f);
        return;
    }
    std::memcpy(ring + start, input, sizeof(float) * first);
    std::memcpy(ring, input + first, sizeof(float) * (count - first));
}

bool DelayBuffersOverlap(const float* input, const float* output, int n)
{
    return input != nullptr && input < output + n && output < input + n;
}

// How many samples of the block a channel can take without reading or writing past a stream.
int DelayBlockLength(const ConstAudioStreamView* input, const AudioStreamView& output, int n)
{
    int count = std::min(n, output.size);
    if (input != nullptr)
        count = std::min(count, input->size);
    return std::max(count, 0);
}

} // namespace

CMultiChannelDelay::CMultiChannelDelay(int channels)
    : m_channels(std::max(channels, 0)), m_delays(std::max(channels, 0))
{
    std::fill_n(m_delays.GetData(), m_delays.GetCount(), 0);
}

int CMultiChannelDelay::GetDelay(int channel) const
{
    return channel >= 0 && channel < m_delays.GetCount() ? m_delays[channel] : 0;
}

void CMultiChannelDelay::Setup(int maxDelay, int channels)
{
    if (channels >= 0) {
        const int previous = m_channels.GetCount();
        m_channels.Resize(channels, true);
        m_delays.Resize(channels, true);
        for (int i = previous; i < channels; ++i) {
            m_channels[i].SetCount(0);
            m_delays[i] = 0;
        }
    }
    m_maxDelay = maxDelay;
    for (int i = 0; i < m_channels.GetCount(); ++i) {
        if (m_channels[i].GetCount() < maxDelay)
            FitRing(m_channels[i], maxDelay);
        m_channels[i].Reset();
    }
}

void CMultiChannelDelay::SetDelay(int samples)
{
    for (int i = 0; i < m_channels.GetCount(); ++i) {
        m_delays[i] = std::max(samples, 0);
        if (m_channels[i].GetCount() < samples || m_maxDelay < samples)
            FitRing(m_channels[i], samples);
    }
}

void CMultiChannelDelay::FitRing(Ring& ring, int size)
{
    const int previous = ring.GetCount();
    ring.SetCount(size);
    if (ring.GetCount() != previous)
        ring.Reset();
}

void CMultiChannelDelay::Process(const ConstAudioStreams* inputs, AudioStreams* outputs, int n)
{
    if (inputs == nullptr) {
        Flush(outputs, n);
        return;
    }
    if (outputs == nullptr)
        return;
    m_flushedSamples = 0;
    const int processed = std::min({m_channels.GetCount(), inputs->GetCount(), outputs->GetCount()});
    for (int i = 0; i < processed; ++i) {
        const IAudioStream* input = inputs->GetAt(i);
        IAudioStream* output = outputs->GetAt(i);
        if (output == nullptr)
            continue;
        if (m_delays[i] < 1) {
            m_channels[i].Reset();
            if (input != nullptr)
                CopyStream(*input, *output, n);
            else
                ClearStreamStart(*output, n);
            continue;
        }
        // One call for each stream's buffer, size and stride: at 64 samples a block the calls
        // weigh as much as the copies.
        const AudioStreamView target = output->GetView();
        if (target.samples == nullptr)
            continue;
        if (input == nullptr) {
            DelayBlock(m_channels[i], m_delays[i], nullptr, 0, target.samples, target.stride,
                       DelayBlockLength(nullptr, target, n));
            continue;
        }
        const ConstAudioStreamView source = input->GetConstView();
        DelayBlock(m_channels[i], m_delays[i], source.samples, source.samples != nullptr ? source.stride : 0,
                   target.samples, target.stride, DelayBlockLength(&source, target, n));
    }
    // Every output past the delayed channels is silenced, however the two lists compare.
    for (int i = processed; i < outputs->GetCount(); ++i) {
        if (IAudioStream* output = outputs->GetAt(i))
            ClearStreamStart(*output, n);
    }
}

bool CMultiChannelDelay::Flush(AudioStreams* outputs, int n)
{
    if (outputs == nullptr)
        return false;
    const int flushed = std::min(m_channels.GetCount(), outputs->GetCount());
    for (int i = 0; i < outputs->GetCount(); ++i) {
        IAudioStream* output = outputs->GetAt(i);
        if (output == nullptr)
            continue;
        if (i >= flushed || m_delays[i] < 1) {
            ClearStreamStart(*output, n);
            continue;
        }
        const AudioStreamView target = output->GetView();
        if (target.samples != nullptr)
            DelayBlock(m_channels[i], m_delays[i], nullptr, 0, target.samples, target.stride,
                       DelayBlockLength(nullptr, target, n));
    }
    bool due = false;
    for (int i = 0; i < m_delays.GetCount(); ++i)
        due = due || m_delays[i] > m_flushedSamples;
    if (due)
        m_flushedSamples += n;
    return due;
}

void CMultiChannelDelay::Write(const ConstAudioStreams* inputs, const AudioStreams* outputs, int n)
{
    m_flushedSamples = 0;
    if (inputs == nullptr || outputs == nullptr)
        return;
    const int fed = std::min({m_channels.GetCount(), inputs->GetCount(), outputs->GetCount()});
    for (int i = 0; i < fed; ++i) {
        const IAudioStream* input = inputs->GetAt(i);
        if (input == nullptr)
            continue;
        const float* source = input->GetConstBuffer();
        const int stride = input->GetStride();
        const int count = std::min(n, input->GetSize());
        // Only the samples the ring still holds afterwards need to go in.
        const int first = std::max(0, count - m_channels[i].GetCount());
        for (int k = first; source != nullptr && k < count; ++k)
            m_channels[i].Push(source[k * stride]);
    }
}

// The result is what pushing the samples one by one gives: each output is the input of delay
// samples before. Plain separate blocks go through the ring in block copies: the first
// min(n, delay) outputs come from the ring, the rest straight from the input, and the ring
// keeps the block's last samples. Strided or shared buffers take the sample loop.
void CMultiChannelDelay::DelayBlock(Ring& ring, int delay, const float* input, int inputStride, float* output,
                                    int outputStride, int n)
{
    const int size = ring.GetCount();
    const bool blocks = outputStride == 1 && (input == nullptr || inputStride == 1) && delay <= size
                        && !DelayBuffersOverlap(input, output, n);
    if (!blocks) {
        for (int k = 0; k < n; ++k) {
            const float delayed = ring.GetDelayed(delay);
            ring.Push(input != nullptr ? input[k * inputStride] : 0.f);
            output[k * outputStride] = delayed;
        }
        return;
    }
    const int mask = size - 1;
    const int position = ring.GetPosition();
    const int head = std::min(n, delay);
    CopyFromDelayRing(ring.GetData(), size, (position - delay + 1) & mask, output, head);
    if (input != nullptr)
        std::memcpy(output + head, input, sizeof(float) * (n - head));
    else
        std::fill_n(output + head, n - head, 0.f);
    const int kept = std::min(n, size);
    CopyIntoDelayRing(ring.GetData(), size, (position + n - kept + 1) & mask,
                      input != nullptr ? input + n - kept : nullptr, kept);
    ring.Advance(n);
}

} // namespace Zorvik::Audio::DSP
