#include "Zorvik/Graphics/PngPixels.h"

#include <cstring>

namespace Zorvik::Graphics {

namespace {

// The word of an opaque pixel read as red, green, blue, alpha bytes (0xAABBGGRR) is
// 0xAARRGGBB: red and blue change places.
std::uint32_t SwapRedAndBlue(std::uint32_t rgba)
{
    return (rgba & 0xFF00FF00u) | ((rgba & 0xFFu) << 16) | ((rgba >> 16) & 0xFFu);
}

// Red and blue go in the two 16-bit halves of one word: with t = c * a + 128,
// (t + t / 256) / 256 is c * a / 255 rounded for bytes, and no half overflows into the other.
std::uint32_t PremultiplyWord(std::uint32_t rgba)
{
    const std::uint32_t a = rgba >> 24;
    std::uint32_t redBlue = (rgba & 0x00FF00FFu) * a + 0x00800080u;
    redBlue = ((redBlue + ((redBlue >> 8) & 0x00FF00FFu)) >> 8) & 0x00FF00FFu;
    std::uint32_t green = ((rgba >> 8) & 0xFFu) * a + 0x80u;
    green = ((green + (green >> 8)) >> 8) & 0xFFu;
    return (a << 24) | ((redBlue & 0xFFu) << 16) | (green << 8) | (redBlue >> 16);
}

} // namespace

// Four pixels at a time: four clear or four opaque ones, most of a skin's pictures, need no
// products. Each group is read whole before it is written, so the source may be the target.
bool PremultiplyRgbaPixels(const std::uint8_t* source, std::uint32_t* target, std::size_t count)
{
    std::uint32_t opaque = 0xFF000000u;
    std::size_t i = 0;
    for (; i + 4 <= count; i += 4) {
        std::uint32_t four[4];
        std::memcpy(four, source + 4 * i, sizeof four);
        const std::uint32_t all = four[0] & four[1] & four[2] & four[3];
        const std::uint32_t any = four[0] | four[1] | four[2] | four[3];
        opaque &= all;
        if (any < 0x01000000u) {
            std::memset(target + i, 0, sizeof four);
            continue;
        }
        if (all >= 0xFF000000u) {
            for (std::uint32_t& word : four)
                word = SwapRedAndBlue(word);
        } else {
            for (std::uint32_t& word : four)
                word = PremultiplyWord(word);
        }
        std::memcpy(target + i, four, sizeof four);
    }
    for (; i < count; ++i) {
        std::uint32_t word;
        std::memcpy(&word, source + 4 * i, sizeof word);
        opaque &= word;
        target[i] = PremultiplyWord(word);
    }
    return opaque < 0xFF000000u;
}

void SwapRedAndBluePixels(std::uint32_t* words, std::size_t count)
{
    for (std::size_t i = 0; i < count; ++i)
        words[i] = SwapRedAndBlue(words[i]);
}

void ExpandRgbPixels(const std::uint8_t* source, std::uint32_t* target, std::size_t count)
{
    for (std::size_t i = 0; i < count; ++i) {
        const std::uint8_t* p = source + 3 * i;
        target[i] = 0xFF000000u | (std::uint32_t(p[0]) << 16) | (std::uint32_t(p[1]) << 8) | p[2];
    }
}

} // namespace Zorvik::Graphics
