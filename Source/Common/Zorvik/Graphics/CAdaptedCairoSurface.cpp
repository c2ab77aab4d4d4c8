#include "Zorvik/Graphics/CAdaptedCairoSurface.h"

#include "Zorvik/Graphics/BitmapSurfaces.h"

namespace Zorvik::Graphics {

CAdaptedCairoSurface::CAdaptedCairoSurface(cairo_t* context, Platform::HDC dc) : CairoDrawSurface(context), m_dc(dc) {}

CAdaptedCairoSurface::~CAdaptedCairoSurface()
{
    Detach();
}

Platform::HDC CAdaptedCairoSurface::Detach()
{
    if (m_dc == nullptr)
        return nullptr;
    Flush();
    // cairo's inert context ignores every call, so drawing after the hand-back does nothing
    // instead of reaching a released context.
    cairo_t* inert = cairo_create(nullptr);
    ReplaceContext(inert);
    cairo_destroy(inert);
    Platform::HDC dc = m_dc;
    m_dc = nullptr;
    return dc;
}

IAdaptedDrawSurface* CreateAdaptedDrawSurface(Platform::HDC dc)
{
    if (dc == nullptr)
        return nullptr;
    cairo_t* context = CreateContextForDC(dc);
    if (context == nullptr)
        return nullptr;
    auto* surface = new CAdaptedCairoSurface(context, dc);
    cairo_destroy(context);
    return surface;
}

} // namespace Zorvik::Graphics
