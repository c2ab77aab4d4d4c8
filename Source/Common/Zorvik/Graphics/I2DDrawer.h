#pragma once

#include "Zorvik/Core/C2DPoint.h"

namespace Zorvik::Graphics {

class IDrawSurface;

// Something that draws itself onto a drawing surface, with its top-left corner at the
// surface's origin.
class I2DDrawer {
public:
    virtual void Draw(IDrawSurface& surface) = 0;
    // The point is in the drawer's own coordinates.
    virtual bool HitTest(const Core::C2DPoint& point) = 0;
    // True when the drawer applies the opacity itself in later draws; false when the caller
    // must.
    virtual bool SetOpacity(double opacity) = 0;
    virtual ~I2DDrawer() = default;
};

} // namespace Zorvik::Graphics
