#pragma once

namespace Zorvik::Audio::DSP {

// What a block reads of a stream, asked in one call.
struct ConstAudioStreamView {
    const float* samples; // null when the stream has no buffer
    int size;
    int stride;
    bool silent;
};

// What a block writes of a stream, asked in one call; the stream is no longer silent.
struct AudioStreamView {
    float* samples; // null when the stream has no buffer
    int size;
    int stride;
};

// One channel of 32-bit float samples: sample k is GetConstBuffer()[k * GetStride()]. A
// stride of 0 means one stored sample stands for every index. The silent flag lets a producer
// mark a channel as all zero without touching its samples; every reader goes through the
// buffer operations, which first do any clear that is still pending.
class IAudioStream {
public:
    // For writing: the stream is no longer silent.
    virtual float* GetBuffer() = 0;
    // For reading; the silent flag is unchanged.
    virtual const float* GetConstBuffer() const = 0;
    virtual int GetSize() const = 0;
    virtual int GetStride() const = 0;
    virtual bool IsSilent() const = 0;
    virtual void SetSilent(bool silent) = 0;
    // GetConstBuffer, GetSize, GetStride and IsSilent in one call, and GetBuffer, GetSize and
    // GetStride in one call: at 64 samples a block, one call per accessor costs more than the
    // samples. Streams that keep these as members answer them directly.
    virtual ConstAudioStreamView GetConstView() const { return {GetConstBuffer(), GetSize(), GetStride(), IsSilent()}; }
    virtual AudioStreamView GetView()
    {
        float* samples = GetBuffer();
        return {samples, GetSize(), GetStride()};
    }
    virtual ~IAudioStream() = default;
};

} // namespace Zorvik::Audio::DSP
