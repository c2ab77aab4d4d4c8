#pragma once

#include "Platform/Gdi/GdiTypes.h"
#include "Zorvik/Core/C2DSize.h"

namespace Zorvik::Graphics {

class IDrawSurface;

// A device-dependent bitmap a native widget paints into before copying it to its window.
class IOffscreen {
public:
    virtual Platform::HBITMAP GetNativeHandle() const = 0;
    virtual Platform::HBITMAP GetNativeHandle() = 0;
    virtual Core::C2DSize GetSize() const = 0;
    // Owned by the caller; null without a bitmap.
    virtual IDrawSurface* CreateDrawSurface(const IDrawSurface* reference = nullptr) const = 0;
    virtual IDrawSurface* CreateDrawSurface(const IDrawSurface* reference = nullptr) = 0;
    virtual ~IOffscreen() = default;
};

} // namespace Zorvik::Graphics
