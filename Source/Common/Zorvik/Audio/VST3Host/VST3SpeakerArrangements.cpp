/*
 * Converts between channel counts and speaker bit masks, so that CountSpeakers gives back the
 * count an arrangement was made for, up to 64.
 */
#include "Zorvik/Audio/VST3Host/VST3SpeakerArrangements.h"

#include <bit>
#include <iterator>
#include <cstdint>

namespace Zorvik::Audio::VST3Host {

Steinberg::Vst::SpeakerArrangement ChannelCountToSpeakerArrangement(int channels)
{
    // Indexed by channel count; each entry has as many bits set as its index.
    static constexpr std::uint64_t known[] = {0x0,     0x80000, 0x3,     0x7,     0x107,   0x37,    0x3F,   0x13F,
                                              0xFF,    0x2D037, 0x2D03F, 0x2D83F, 0x2F83F, 0x2FE37, 0x2FE3F};
    if (channels <= 0)
        return 0;
    if (channels < static_cast<int>(std::size(known)))
        return known[channels];
    if (channels == 24)
        return 0x7307FFFF;
    // Shifting a 64-bit value by 64 or more is undefined, so full masks are answered here.
    if (channels >= 64)
        return ~std::uint64_t {0};
    return (std::uint64_t {1} << channels) - 1;
}

int CountSpeakers(Steinberg::Vst::SpeakerArrangement arrangement)
{
    return std::popcount(static_cast<std::uint64_t>(arrangement));
}

} // namespace Zorvik::Audio::VST3Host
