#pragma once

#include "Platform/Gdi/GdiTypes.h"
#include "Zorvik/Graphics/IDrawSurface.h"

namespace Zorvik::Graphics {

// A drawing surface lent over a device context somebody else owns.
class IAdaptedDrawSurface : public virtual IDrawSurface {
public:
    // Flushes and ends the drawing and gives the device context back (null the second time).
    // Drawing afterwards does nothing.
    virtual Platform::HDC Detach() = 0;
};

} // namespace Zorvik::Graphics
