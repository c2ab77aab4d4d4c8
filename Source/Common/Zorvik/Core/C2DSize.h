/*
 * Holds a width and a height as public 32-bit fields, zero by default; the setters store negative
 * values as given, and C2DRectangle copies them unchanged.
 */
#pragma once

#include <cstdint>

namespace Zorvik::Core {

// An integer extent.
class C2DSize {
public:
    C2DSize() = default;
    C2DSize(std::int32_t width, std::int32_t height) : width(width), height(height) {}

    std::int32_t GetFirst() const { return width; }
    void SetFirst(std::int32_t value) { width = value; }
    void SetSecond(std::int32_t value) { height = value; }

    bool operator==(const C2DSize&) const = default;

    std::int32_t width = 0;
    std::int32_t height = 0;
};

} // namespace Zorvik::Core
