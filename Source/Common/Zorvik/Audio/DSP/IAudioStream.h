#pragma once

namespace Zorvik::Audio::DSP {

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
    virtual ~IAudioStream() = default;
};

} // namespace Zorvik::Audio::DSP
