#include "Zorvik/Audio/VST3Host/CVST3StateStream.h"

#include "Zorvik/Audio/Plugin/HostedPluginLimits.h"

#include <cstdint>

namespace Zorvik::Audio::VST3Host {

Steinberg::tresult PLUGIN_API CVST3StateStream::write(void* buffer, Steinberg::int32 numBytes,
                                                      Steinberg::int32* numBytesWritten)
{
    // The cursor may have been sought anywhere: the end of the write is what the stream would grow to.
    const bool fits = numBytes >= 0 && cursor >= 0
        && static_cast<std::uint64_t>(cursor) + static_cast<std::uint64_t>(numBytes) <= Plugin::kMaxHostedStateBytes;
    if (fits)
        return MemoryStream::write(buffer, numBytes, numBytesWritten);
    m_refused = true;
    if (numBytesWritten != nullptr)
        *numBytesWritten = 0;
    return Steinberg::kResultFalse;
}

} // namespace Zorvik::Audio::VST3Host
