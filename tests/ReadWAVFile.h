#pragma once

#include <sndfile.h>

#include <string>
#include <vector>

namespace Zorvik::Tests {

// Reads a whole WAV file back as interleaved floats; its format lands in info (zeros and no
// samples when the file cannot be read).
inline std::vector<float> ReadWAVSamples(const std::string& path, SF_INFO& info)
{
    info = SF_INFO{};
    SNDFILE* file = sf_open(path.c_str(), SFM_READ, &info);
    if (file == nullptr)
        return {};
    std::vector<float> samples(static_cast<size_t>(info.frames * info.channels));
    sf_readf_float(file, samples.data(), info.frames);
    sf_close(file);
    return samples;
}

} // namespace Zorvik::Tests
