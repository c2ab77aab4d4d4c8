#pragma once

namespace Zorvik::Graphics {

// A rectangle in user space: text and clip extents, and path extents (there as two corners).
class CDrawRectangle {
public:
    CDrawRectangle() = default;
    CDrawRectangle(double x, double y, double width, double height) : x(x), y(y), width(width), height(height) {}
    bool operator==(const CDrawRectangle&) const = default;

    double x = 0;
    double y = 0;
    double width = 0;
    double height = 0;
};

} // namespace Zorvik::Graphics
