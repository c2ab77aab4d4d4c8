#pragma once

namespace Zorvik::Graphics {

class IBitmap;

// Sets a surface's source or mask directly. For a bitmap, (x, y) names the bitmap point shown
// at the user-space origin.
class IDrawPatternSelect {
public:
    virtual void SetRGB(double r, double g, double b) = 0;
    virtual void SetRGBA(double r, double g, double b, double a) = 0;
    virtual void SetBitmap(const IBitmap& bitmap, double x, double y, int extend, int filter) = 0;
    virtual ~IDrawPatternSelect() = default;
};

} // namespace Zorvik::Graphics
