#pragma once

#include <cstdint>

namespace Zorvik::Graphics {

// What pixel access reads and writes.
class CRGBColor {
public:
    CRGBColor() = default;
    CRGBColor(std::uint8_t red, std::uint8_t green, std::uint8_t blue) : red(red), green(green), blue(blue) {}
    bool operator==(const CRGBColor&) const = default;

    std::uint8_t red = 0;
    std::uint8_t green = 0;
    std::uint8_t blue = 0;
};

} // namespace Zorvik::Graphics
