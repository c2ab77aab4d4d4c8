#pragma once

#include "Zorvik/Graphics/DCClipping.h"
#include "Zorvik/Graphics/IDrawSurface.h"

#include "Platform/Gdi/Gdi.h"

namespace Zorvik::Graphics {

// Flushes the surface, gives its device context the surface's offset and clip, runs the
// drawing, and tells the surface its pixels changed; nothing for a surface without one.
template <class F>
void DrawThroughDC(IDrawSurface& surface, F&& draw)
{
    auto dc = static_cast<Platform::HDC>(surface.GetInterface(IDrawSurface::DeviceContextGUID));
    if (dc == nullptr)
        return;
    surface.Flush();
    Platform::SaveDC(dc);
    if (auto* context = static_cast<cairo_t*>(surface.GetInterface(IDrawSurface::CairoContextGUID))) {
        ApplyCairoOffsetToDC(context, dc);
        SelectCairoClipInDC(context, dc);
    }
    draw(dc);
    Platform::RestoreDC(dc, -1);
    surface.MarkDirty();
}

} // namespace Zorvik::Graphics
