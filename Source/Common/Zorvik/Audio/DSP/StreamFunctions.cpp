#include "Zorvik/Audio/DSP/StreamFunctions.h"

#include "Zorvik/Audio/DSP/CAudioStreams.h"
#include "Zorvik/Audio/DSP/StreamSamples.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <typeinfo>

namespace Zorvik::Audio::DSP {

namespace {

const float kStreamZero = 0.0f;

// How many of n samples a stream can hold: a stride-0 stream stands for any count.
int StreamWritableCount(const IAudioStream& stream, int n)
{
    return stream.GetStride() == 0 ? n : std::min(n, stream.GetSize());
}

float FlushDenormalSample(float value)
{
    return (std::bit_cast<std::uint32_t>(value) & 0x7F800000u) == 0 ? 0.0f : value;
}

// One channel of a crossfade; a null source reads as zero.
float CrossfadeStreamChannel(const float* f, int fStride, int fCount, const float* t, int tStride, int tCount, float* out,
                       int outStride, int n, float gain, float increment)
{
    if (fStride == 1 && tStride == 1 && outStride == 1 && fCount >= n && tCount >= n) {
        for (int k = 0; k < n; ++k) {
            out[k] = FlushDenormalSample(f[k] + gain * (t[k] - f[k]));
            gain = std::clamp(gain + increment, 0.0f, 1.0f);
        }
        return gain;
    }
    for (int k = 0; k < n; ++k) {
        const float fv = k < fCount ? f[static_cast<long>(k) * fStride] : 0.0f;
        const float tv = k < tCount ? t[static_cast<long>(k) * tStride] : 0.0f;
        out[static_cast<long>(k) * outStride] = FlushDenormalSample(fv + gain * (tv - fv));
        gain = std::clamp(gain + increment, 0.0f, 1.0f);
    }
    return gain;
}

// A crossfade source: its samples and how many of them exist (stride-0 and missing ones
// stand for every index).
struct CFadeSource {
    const float* samples = &kStreamZero;
    int stride = 0;
    int count = 0;

    CFadeSource(const ConstAudioStreams& streams, int index, int n)
    {
        count = n;
        const IAudioStream* stream = index < streams.GetCount() ? streams.GetAt(index) : nullptr;
        const float* buffer = stream != nullptr ? stream->GetConstBuffer() : nullptr;
        if (buffer == nullptr)
            return;
        samples = buffer;
        stride = stream->GetStride();
        count = stride == 0 ? n : std::min(n, stream->GetSize());
    }
};

// Two separate blocks (overlapping ones take the sample-by-sample path), so the loops run on
// whole vectors.
void CopyStreamSamples(float* __restrict dst, const float* __restrict src, int count)
{
    for (int k = 0; k < count; ++k)
        dst[k] = src[k];
}

void AddStreamSamples(float* __restrict dst, const float* __restrict src, int count)
{
    for (int k = 0; k < count; ++k)
        dst[k] += src[k];
}

// CopyStreamInto for every case but the usual one: the views are those the streams answered.
template <class TStream>
void CopyStreamViews(const ConstAudioStreamView& from, const ConstAudioStreamView& to, TStream& destination, int n)
{
    const float* src = from.samples;
    const int srcStride = from.stride;
    const int dstStride = to.stride;
    if (src == to.samples && srcStride == dstStride)
        return;
    const int srcSize = from.size;
    const int dstSize = to.size;
    if (dstSize == n && srcSize >= n && from.silent) {
        destination.SetSilent(true);
        return;
    }
    float* dst = destination.GetBuffer();
    if (dst == nullptr || (dst == src && dstStride == srcStride))
        return;
    if (dstStride == 0) {
        if (n >= 1)
            dst[0] = src != nullptr && (srcStride == 0 || srcSize >= 1) ? src[0] : 0.0f;
        return;
    }
    const int count = std::min(n, dstSize);
    if (count < 1)
        return;
    if (src == nullptr) {
        ZeroSamples(dst, count, dstStride);
        return;
    }
    const int readable = srcStride == 0 ? count : std::clamp(srcSize, 0, count);
    if (srcStride == 1 && dstStride == 1 && (dst + readable <= src || src + readable <= dst)) {
        CopyStreamSamples(dst, src, readable);
    } else {
        for (int k = 0; k < readable; ++k)
            dst[static_cast<long>(k) * dstStride] = src[static_cast<long>(k) * srcStride];
    }
    if (readable < count)
        ZeroSamples(dst + static_cast<long>(readable) * dstStride, count - readable, dstStride);
}

// The channel work of CopyStream, inlined into the loops over channel lists: at 64 samples a
// block, a call per channel costs as much as its samples. On CAudioStream records (final) the
// stream calls are direct. Each stream is asked once, and the usual block (an audible source
// and its destination, contiguous, separate and of at least n samples) goes straight to the
// copy.
template <class TStream>
[[gnu::always_inline]] inline void CopyStreamInto(const TStream& source, TStream& destination, int n)
{
    if (&source == &destination)
        return;
    const ConstAudioStreamView from = source.GetConstView();
    const ConstAudioStreamView to = destination.GetConstView();
    const float* src = from.samples;
    if (n > 0 && !from.silent && from.stride == 1 && to.stride == 1 && from.size >= n && to.size >= n &&
        src != nullptr && to.samples != nullptr && src != to.samples) {
        float* dst = destination.GetBuffer();
        if (dst != nullptr && (dst + n <= src || src + n <= dst)) {
            std::memcpy(dst, src, static_cast<std::size_t>(n) * sizeof(float));
            return;
        }
    }
    CopyStreamViews(from, to, destination, n);
}

// The channel work of MixStream, inlined as CopyStreamInto is.
template <class TStream>
void MixStreamInto(const TStream& source, TStream& destination, int n)
{
    if (n < 1)
        return;
    const ConstAudioStreamView from = source.GetConstView();
    const float* src = from.samples;
    if (from.silent || src == nullptr)
        return;
    const AudioStreamView to = destination.GetView();
    float* dst = to.samples;
    if (dst == nullptr)
        return;
    const int srcStride = from.stride;
    const int dstStride = to.stride;
    int count = dstStride == 0 ? 1 : std::min(n, to.size);
    if (srcStride != 0)
        count = std::min(count, from.size);
    if (srcStride == 1 && dstStride == 1 && (dst + count <= src || src + count <= dst)) {
        AddStreamSamples(dst, src, count);
        return;
    }
    for (int k = 0; k < count; ++k)
        dst[static_cast<long>(k) * dstStride] += src[static_cast<long>(k) * srcStride];
}

// The lists of the host's blocks and of the filters are CAudioStreams over CAudioStream
// records: for them the channel loops run on the records, without two virtual calls per channel
// to find the streams and two more to ask them, and the counts are read without a call. The
// exact type is checked (no search of the hierarchy); the cast to void* finds the whole list
// from its interface.
const CAudioStreams* GetStreamList(const ConstAudioStreams& streams)
{
    if (typeid(streams) != typeid(CAudioStreams))
        return nullptr;
    return static_cast<const CAudioStreams*>(dynamic_cast<const void*>(&streams));
}

CAudioStreams* GetStreamList(AudioStreams& streams)
{
    if (typeid(streams) != typeid(CAudioStreams))
        return nullptr;
    return static_cast<CAudioStreams*>(dynamic_cast<void*>(&streams));
}

// Runs run(sourceCount, destinationCount, source, destination), where source(i) and
// destination(i) give the channels: on the records when both lists have them, else through the
// lists' interfaces.
template <class TRun>
void WithStreamLists(const ConstAudioStreams& sources, AudioStreams& destinations, TRun run)
{
    const CAudioStreams* fromList = GetStreamList(sources);
    CAudioStreams* toList = GetStreamList(destinations);
    if (fromList != nullptr && toList != nullptr) {
        const CAudioStream* from = fromList->GetRecords();
        CAudioStream* to = toList->GetRecords();
        run(fromList->GetCount(), toList->GetCount(), [from](int i) -> const CAudioStream& { return from[i]; },
            [to](int i) -> CAudioStream& { return to[i]; });
        return;
    }
    run(sources.GetCount(), destinations.GetCount(),
        [&sources](int i) -> const IAudioStream& { return *sources.GetAt(i); },
        [&destinations](int i) -> IAudioStream& { return *destinations.GetAt(i); });
}

bool IsSampleAboveThreshold(float sample, float threshold)
{
    return std::fabs(sample) > threshold;
}

} // namespace

void CopyStream(const IAudioStream& source, IAudioStream& destination, int n)
{
    CopyStreamInto<IAudioStream>(source, destination, n);
}

void CopyStreams(const ConstAudioStreams& sources, AudioStreams& destinations, int n)
{
    WithStreamLists(sources, destinations, [n](int sourceCount, int count, auto source, auto destination) {
        const int pairs = std::min(sourceCount, count);
        for (int i = 0; i < pairs; ++i)
            CopyStreamInto(source(i), destination(i), n);
        for (int i = pairs; i < count; ++i)
            ClearStreamStart(destination(i), n);
    });
}

void CopyStreamsDuplicatingLast(const ConstAudioStreams& sources, AudioStreams& destinations, int n)
{
    WithStreamLists(sources, destinations, [n](int sourceCount, int count, auto source, auto destination) {
        if (sourceCount < 1)
            return;
        for (int i = 0; i < count; ++i)
            CopyStreamInto(source(std::min(i, sourceCount - 1)), destination(i), n);
    });
}

void MixStream(const IAudioStream& source, IAudioStream& destination, int n)
{
    MixStreamInto<IAudioStream>(source, destination, n);
}

void MixStreamsDuplicatingLast(const ConstAudioStreams& sources, AudioStreams& destinations, int n)
{
    if (n < 1)
        return;
    WithStreamLists(sources, destinations, [n](int sourceCount, int count, auto source, auto destination) {
        if (sourceCount < 1)
            return;
        for (int i = 0; i < count; ++i)
            MixStreamInto(source(std::min(i, sourceCount - 1)), destination(i), n);
    });
}

void ClearStream(IAudioStream& stream)
{
    ZeroSamples(stream.GetBuffer(), stream.GetSize(), stream.GetStride());
    stream.SetSilent(true);
}

void ClearStreams(AudioStreams& streams)
{
    for (int i = 0; i < streams.GetCount(); ++i)
        ClearStream(*streams.GetAt(i));
}

void ClearStreamStart(IAudioStream& stream, int n)
{
    if (n == stream.GetSize()) {
        stream.SetSilent(true);
        return;
    }
    const int stride = stream.GetStride();
    ZeroSamples(stream.GetBuffer(), stride == 0 ? std::min(n, 1) : StreamWritableCount(stream, n), stride);
}

void ClearStreamsStart(AudioStreams& streams, int n)
{
    for (int i = 0; i < streams.GetCount(); ++i)
        ClearStreamStart(*streams.GetAt(i), n);
}

bool AreStreamsSilent(const ConstAudioStreams& streams, float threshold)
{
    for (int i = 0; i < streams.GetCount(); ++i) {
        const IAudioStream& stream = *streams.GetAt(i);
        if (stream.IsSilent())
            continue;
        const float* samples = stream.GetConstBuffer();
        const int size = stream.GetSize();
        if (samples == nullptr || size < 1)
            continue;
        const int stride = stream.GetStride();
        const int count = stride == 0 ? 1 : size;
        for (int k = 0; k < count; ++k)
            if (IsSampleAboveThreshold(samples[static_cast<long>(k) * stride], threshold))
                return false;
    }
    return true;
}

int GetAudibleLength(const ConstAudioStreams& streams, float threshold)
{
    int length = 0;
    for (int i = 0; i < streams.GetCount(); ++i) {
        const IAudioStream& stream = *streams.GetAt(i);
        const float* samples = stream.IsSilent() ? nullptr : stream.GetConstBuffer();
        const int size = stream.GetSize();
        if (samples == nullptr || size < 1)
            continue;
        const int stride = stream.GetStride();
        if (stride == 0) {
            if (IsSampleAboveThreshold(samples[0], threshold))
                length = std::max(length, size);
            continue;
        }
        for (int k = size - 1; k >= length; --k) {
            if (IsSampleAboveThreshold(samples[static_cast<long>(k) * stride], threshold)) {
                length = k + 1;
                break;
            }
        }
    }
    return length;
}

bool StreamsEqual(const IAudioStream& a, const IAudioStream& b, int n)
{
    const int sizeA = a.GetSize();
    const int sizeB = b.GetSize();
    if (n < 0)
        n = std::max(sizeA, sizeB);
    if ((sizeA > n) != (sizeB > n))
        return false;
    const float* x = a.GetConstBuffer();
    const float* y = b.GetConstBuffer();
    if (x == nullptr || y == nullptr || (x == y && a.GetStride() == b.GetStride()))
        return true;
    const int count = std::min({n, sizeA, sizeB});
    for (int k = 0; k < count; ++k) {
        const float u = x[static_cast<long>(k) * a.GetStride()];
        const float v = y[static_cast<long>(k) * b.GetStride()];
        if (u != v && !std::isnan(u) && !std::isnan(v))
            return false;
    }
    return true;
}

bool CrossfadeStreams(const ConstAudioStreams& from, const ConstAudioStreams& to, AudioStreams& destination, int n,
                      float& gain, float increment, int maxChannels)
{
    int channels = destination.GetCount();
    if (maxChannels >= 0)
        channels = std::min(channels, maxChannels);
    const float start = gain;
    for (int i = 0; i < channels; ++i) {
        IAudioStream& out = *destination.GetAt(i);
        const CFadeSource f(from, i, n);
        const CFadeSource t(to, i, n);
        float* samples = out.GetBuffer();
        const int stride = out.GetStride();
        if (samples == nullptr)
            continue;
        gain = CrossfadeStreamChannel(f.samples, f.stride, f.count, t.samples, t.stride, t.count, samples, stride,
                                StreamWritableCount(out, n), start, increment);
    }
    return gain > 0.0f && gain < 1.0f;
}

} // namespace Zorvik::Audio::DSP
