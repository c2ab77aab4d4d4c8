#pragma once

#include <cstddef>
#include <cstdint>

// The pixels of a PNG picture as they become a bitmap's premultiplied words 0xAARRGGBB. The
// words of red, green, blue, alpha bytes are read as this little-endian target stores them.
namespace Zorvik::Graphics {

// Red, green, blue, alpha bytes become premultiplied words, each channel times alpha / 255
// rounded to the nearest value; the source may be the target's own memory. Tells whether any
// pixel is not opaque.
bool PremultiplyRgbaPixels(const std::uint8_t* source, std::uint32_t* target, std::size_t count);
// Red, green, blue, alpha bytes of opaque pixels become their words in place.
void SwapRedAndBluePixels(std::uint32_t* words, std::size_t count);
// Red, green, blue bytes become the words of opaque pixels.
void ExpandRgbPixels(const std::uint8_t* source, std::uint32_t* target, std::size_t count);

} // namespace Zorvik::Graphics
