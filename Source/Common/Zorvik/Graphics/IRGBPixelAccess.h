#pragma once

#include "Zorvik/Core/C2DPoint.h"
#include "Zorvik/Graphics/CRGBColor.h"

namespace Zorvik::Graphics {

// Reads and writes single pixels. Points outside the bitmap read black and write nothing.
class IRGBPixelAccess {
public:
    virtual CRGBColor GetPixel(const Core::C2DPoint& point) const = 0;
    virtual void SetPixel(const Core::C2DPoint& point, const CRGBColor& color) = 0;
    virtual ~IRGBPixelAccess() = default;
};

} // namespace Zorvik::Graphics
