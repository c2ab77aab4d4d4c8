#pragma once

#include <cstring>

namespace Zorvik::Audio::DSP {

// Zeroes size samples spaced by stride; a stride of 0 holds one sample for every index.
inline void ZeroSamples(float* samples, int size, int stride)
{
    if (samples == nullptr || size < 1)
        return;
    if (stride == 0)
        samples[0] = 0.0f;
    else if (stride == 1)
        std::memset(samples, 0, static_cast<std::size_t>(size) * sizeof(float));
    else
        for (int k = 0; k < size; ++k)
            samples[static_cast<long>(k) * stride] = 0.0f;
}

} // namespace Zorvik::Audio::DSP
