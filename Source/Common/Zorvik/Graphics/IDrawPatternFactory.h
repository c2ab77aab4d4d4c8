#pragma once

#include "Zorvik/Graphics/IDrawPattern.h"

namespace Zorvik::Graphics {

class IBitmap;

// New patterns owned by the caller; null when cairo cannot make them.
class IDrawPatternFactory {
public:
    virtual IDrawPattern* NewRGB(double r, double g, double b) = 0;
    virtual IDrawPattern* NewRGBA(double r, double g, double b, double a) = 0;
    // The bitmap's top-left pixel lies at (x, y) in user space.
    virtual IDrawPattern* NewBitmapPattern(const IBitmap& bitmap, double x, double y) = 0;
    virtual IGradientDrawPattern* NewLinearGradient(double x0, double y0, double x1, double y1) = 0;
    virtual IGradientDrawPattern* NewRadialGradient(double cx0, double cy0, double radius0, double cx1, double cy1,
                                                    double radius1) = 0;
    virtual ~IDrawPatternFactory() = default;
};

} // namespace Zorvik::Graphics
