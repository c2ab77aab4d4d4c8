#pragma once

#include "Zorvik/Graphics/CDrawRectangle.h"

namespace Zorvik::Graphics {

class IDrawClipping {
public:
    // x, y, width and height of the clip's extents in user space.
    virtual CDrawRectangle GetClipExtents() const = 0;
    // Kept for the layout of the interface; it changes nothing.
    virtual void ResetClipping() = 0;
    virtual bool IsInClip(double x, double y) const = 0;
    virtual ~IDrawClipping() = default;
};

} // namespace Zorvik::Graphics
