#pragma once

#include "Zorvik/Core/C2DPoint.h"
#include "Zorvik/Core/C2DSize.h"

#include <cstdint>

namespace Zorvik::Core {

// An integer rectangle: the right edge x + width and the bottom edge y + height lie outside.
class C2DRectangle {
public:
    C2DRectangle() = default;
    C2DRectangle(std::int32_t x, std::int32_t y, std::int32_t width, std::int32_t height)
        : x(x), y(y), width(width), height(height)
    {
    }
    C2DRectangle(const C2DPoint& position, const C2DSize& size)
        : x(position.x), y(position.y), width(size.width), height(size.height)
    {
    }
    // Inclusive corners.
    C2DRectangle(const C2DPoint& topLeft, const C2DPoint& bottomRight);

    // The common part of a and b; width and height are 0 when they do not overlap.
    static C2DRectangle Intersection(const C2DRectangle& a, const C2DRectangle& b);

    // Makes width and height non-negative, keeping the covered area.
    void Normalize();
    // Cuts away the part covered by other when what remains is one rectangle.
    void Subtract(const C2DRectangle& other);

    bool operator==(const C2DRectangle&) const = default;

    std::int32_t x = 0;
    std::int32_t y = 0;
    std::int32_t width = 0;
    std::int32_t height = 0;
};

} // namespace Zorvik::Core
