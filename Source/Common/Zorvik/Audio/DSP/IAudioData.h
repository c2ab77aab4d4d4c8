#pragma once

#include "Zorvik/Audio/DSP/IAudioStream.h"
#include "Zorvik/Containers/IVector.h"

#include <cstdint>

namespace Zorvik::Audio::DSP {

// A block of channels with a sample rate.
class IAudioData {
public:
    virtual double GetSampleRate() const = 0;
    // Samples per channel.
    virtual std::int64_t GetLength() const = 0;
    virtual const Containers::IConstVector<IAudioStream>& GetChannels() const = 0;
    virtual Containers::IVector<IAudioStream>& GetChannels() = 0;
    virtual ~IAudioData() = default;
};

} // namespace Zorvik::Audio::DSP
