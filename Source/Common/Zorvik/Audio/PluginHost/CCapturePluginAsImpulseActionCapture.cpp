#include "Zorvik/Audio/DSP/CAudioData.h"
#include "Zorvik/Audio/DSP/CDynamicAudioStream.h"
#include "Zorvik/Audio/DSP/IIOConfiguration.h"
#include "Zorvik/Audio/Plugin/IAudioProcessor.h"
#include "Zorvik/Audio/PluginHost/CCapturePluginAsImpulseAction.h"
#include "Zorvik/Containers/TVectorAdapter.h"
#include "Zorvik/Core/Array.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <memory>
#include <new>
#include <vector>

namespace Zorvik::Audio::PluginHost {

namespace {

constexpr float kSilence = 1e-10f;
constexpr int kDefaultBlockLength = 4096;
constexpr double kTailSeconds = 30.0;

// One stream of a block's length per channel, as the processor reads and writes them.
class CBlockStreams {
public:
    // False when the streams could not be made.
    bool Make(int count, int length)
    {
        try {
            m_streams.SetCount(count);
            for (int c = 0; c < count; ++c)
                m_streams[c].Resize(length, false);
        } catch (const std::bad_alloc&) {
            return false;
        }
        return true;
    }
    Containers::IVector<DSP::IAudioStream>& GetView() { return m_view; }

    // Every sample of every stream is silence; a stream flagged silent is.
    bool IsSilent() const
    {
        for (int c = 0; c < m_streams.GetCount(); ++c) {
            const DSP::ConstAudioStreamView view = m_streams[c].GetConstView();
            if (view.silent || view.samples == nullptr)
                continue;
            for (int i = 0; i < view.size; ++i)
                if (std::fabs(view.samples[i]) > kSilence)
                    return false;
        }
        return true;
    }

private:
    Core::Array<DSP::CDynamicAudioStream> m_streams;
    Containers::TVectorAdapter<DSP::IAudioStream, DSP::CDynamicAudioStream> m_view{m_streams.GetCountAddress(),
                                                                                 m_streams.GetItemsAddress()};
};

// The output of every block, one channel per output stream, in room made once for the whole
// recording.
class CCollector {
public:
    // False when the room could not be made.
    bool Make(int channels, int capacity)
    {
        try {
            for (int c = 0; c < channels; ++c)
                m_channels.emplace_back(new float[static_cast<std::size_t>(capacity)]);
        } catch (const std::bad_alloc&) {
            return false;
        }
        m_capacity = capacity;
        return true;
    }

    // Appends one block of every stream; a stream flagged silent adds silence.
    void Append(const Containers::IVector<DSP::IAudioStream>& streams, int length)
    {
        length = std::min(length, m_capacity - m_written);
        for (std::size_t c = 0; c < m_channels.size(); ++c) {
            float* target = m_channels[c].get() + m_written;
            const DSP::IAudioStream* stream = streams.GetAt(static_cast<int>(c));
            const DSP::ConstAudioStreamView view =
                stream != nullptr ? stream->GetConstView() : DSP::ConstAudioStreamView{nullptr, 0, 1, true};
            const int available = view.silent || view.samples == nullptr ? 0 : std::min(length, view.size);
            for (int i = 0; i < available; ++i)
                target[i] = view.samples[static_cast<std::ptrdiff_t>(i) * view.stride];
            std::fill(target + available, target + length, 0.0f);
        }
        m_written += length;
    }

    // Trims the silence after the last sound of any channel, folds identical channels into one
    // and writes the rest.
    bool WriteWAVFile(const char* path, double sampleRate) const
    {
        int length = 0;
        for (const auto& channel : m_channels)
            for (int i = m_written; i > length; --i)
                if (std::fabs(channel[static_cast<std::size_t>(i - 1)]) > kSilence) {
                    length = i;
                    break;
                }
        int kept = static_cast<int>(m_channels.size());
        const auto sameAsFirst = [&](const std::unique_ptr<float[]>& channel) {
            return std::equal(channel.get(), channel.get() + length, m_channels[0].get());
        };
        if (kept > 1 && std::all_of(m_channels.begin() + 1, m_channels.end(), sameAsFirst))
            kept = 1;
        CAudioData data;
        data.SetSampleRate(sampleRate);
        data.SetLength(length);
        data.GetChannelRecords().SetCount(kept);
        for (int c = 0; c < kept; ++c)
            data.GetChannelRecords()[c] = DSP::CAudioStream(m_channels[static_cast<std::size_t>(c)].get(), length);
        return CAudioData::WriteWAVFile(path, data);
    }

private:
    std::vector<std::unique_ptr<float[]>> m_channels;
    int m_capacity = 0;
    int m_written = 0;
};

// Runs the warm-up, the impulse and the tail between the processor's start and stop, into
// the collector; false when the collector could not be made.
bool Record(Plugin::IAudioProcessor& processor, const Plugin::CAudioProcessData& data, CBlockStreams& inputs,
            CBlockStreams& outputs, double sampleRate, CCollector& collector)
{
    const int block = data.samplesCount;
    const auto warmUpBlocks = static_cast<int>(sampleRate / block + 0.5);
    for (int b = 0; b < warmUpBlocks; ++b)
        processor.Process(data);

    // Thirty seconds and the latency, but room for the impulse block at least, and no more
    // samples per channel than the export writes.
    const double limit = std::max(1.0, std::floor((sampleRate * kTailSeconds + processor.GetLatency()) / block + 0.5));
    if (limit * block > INT32_MAX)
        return false;
    const auto maxBlocks = static_cast<int>(limit);
    const int outputsCount = data.outputs->GetCount();
    if (!collector.Make(outputsCount, maxBlocks * block))
        return false;

    auto& inputStreams = inputs.GetView();
    for (int c = 0; c < inputStreams.GetCount(); ++c)
        inputStreams.GetAt(c)->GetBuffer()[0] = 1.0f;
    processor.Process(data);
    collector.Append(outputs.GetView(), block);
    for (int c = 0; c < inputStreams.GetCount(); ++c)
        std::fill_n(inputStreams.GetAt(c)->GetBuffer(), block, 0.0f);

    if (warmUpBlocks <= 0)
        return true;
    for (int captured = 1, silentBlocks = 0; silentBlocks < warmUpBlocks && captured < maxBlocks; ++captured) {
        processor.Process(data);
        collector.Append(outputs.GetView(), block);
        silentBlocks = outputs.IsSilent() ? silentBlocks + 1 : 0;
    }
    return true;
}

} // namespace

bool CCapturePluginAsImpulseAction::CaptureImpulse(Plugin::IAudioProcessor& processor, double sampleRate,
                                                   int maxBlockSize, const char* path)
{
    if (path == nullptr || !std::isfinite(sampleRate) || sampleRate < 1.0 || sampleRate > kMaxSampleRate)
        return false;
    const int block = maxBlockSize > 0 ? maxBlockSize : kDefaultBlockLength;
    const DSP::IIOConfiguration& configuration = processor.GetIOConfiguration();
    CBlockStreams inputs;
    CBlockStreams outputs;
    if (!inputs.Make(configuration.GetInputs().GetCount(), block)
        || !outputs.Make(configuration.GetOutputs().GetCount(), block))
        return false;
    Plugin::CAudioProcessData data;
    data.inputs = &inputs.GetView();
    data.outputs = &outputs.GetView();
    data.samplesCount = block;

    CCollector collector;
    processor.StartProcessing();
    const bool recorded = Record(processor, data, inputs, outputs, sampleRate, collector);
    processor.StopProcessing();
    return recorded && collector.WriteWAVFile(path, sampleRate);
}

} // namespace Zorvik::Audio::PluginHost
