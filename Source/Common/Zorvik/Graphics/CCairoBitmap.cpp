#include "Zorvik/Graphics/CCairoBitmap.h"

#include "Zorvik/Graphics/BitmapSurfaces.h"
#include "Zorvik/Graphics/PixelAccess.h"

#include <cstring>

namespace Zorvik::Graphics {

CCairoBitmap::CCairoBitmap(cairo_surface_t* surface) : m_surface(cairo_surface_reference(surface)) {}

CCairoBitmap::~CCairoBitmap()
{
    cairo_surface_destroy(m_surface);
}

bool CCairoBitmap::IsImage() const
{
    return m_surface != nullptr && cairo_surface_get_type(m_surface) == CAIRO_SURFACE_TYPE_IMAGE;
}

Core::C2DSize CCairoBitmap::GetSize() const
{
    if (!IsImage())
        return Core::C2DSize();
    return Core::C2DSize(cairo_image_surface_get_width(m_surface), cairo_image_surface_get_height(m_surface));
}

int CCairoBitmap::GetBitsPerPixel() const
{
    if (!IsImage())
        return 0;
    switch (cairo_image_surface_get_format(m_surface)) {
    case CAIRO_FORMAT_ARGB32:
        return 32;
    case CAIRO_FORMAT_RGB24:
    case CAIRO_FORMAT_RGB30:
        return 24;
    case CAIRO_FORMAT_A8:
        return 8;
    case CAIRO_FORMAT_A1:
        return 1;
    case CAIRO_FORMAT_RGB16_565:
        return 16;
    default:
        return 0;
    }
}

const void* CCairoBitmap::GetBits() const
{
    return IsImage() ? cairo_image_surface_get_data(m_surface) : nullptr;
}

void* CCairoBitmap::GetBits()
{
    return IsImage() ? cairo_image_surface_get_data(m_surface) : nullptr;
}

IDrawSurface* CCairoBitmap::CreateDrawSurface(const IDrawSurface* reference) const
{
    return const_cast<CCairoBitmap*>(this)->CreateDrawSurface(reference);
}

IDrawSurface* CCairoBitmap::CreateDrawSurface(const IDrawSurface*)
{
    if (m_surface == nullptr)
        return nullptr;
    return CreateDrawSurfaceOn(cairo_surface_reference(m_surface));
}

void CCairoBitmap::Clear()
{
    if (!IsImage() || cairo_image_surface_get_data(m_surface) == nullptr)
        return;
    cairo_surface_flush(m_surface);
    std::memset(cairo_image_surface_get_data(m_surface), 0,
                static_cast<std::size_t>(cairo_image_surface_get_stride(m_surface))
                    * static_cast<std::size_t>(cairo_image_surface_get_height(m_surface)));
    cairo_surface_mark_dirty(m_surface);
}

IRGBPixelAccess* CCairoBitmap::CreatePixelAccess() const
{
    return const_cast<CCairoBitmap*>(this)->CreatePixelAccess();
}

IRGBPixelAccess* CCairoBitmap::CreatePixelAccess()
{
    // cairo keeps 24-bit colour in 32-bit words and 16-bit colour as 5-6-5, so only the word
    // formats and the byte format have a matching row access.
    void* bits = GetBits();
    if (bits == nullptr)
        return nullptr;
    Core::C2DSize size = GetSize();
    switch (cairo_image_surface_get_format(m_surface)) {
    case CAIRO_FORMAT_ARGB32:
    case CAIRO_FORMAT_RGB24:
        return new TDIBPixelAccess<CDIB32BGRIterator>(bits, size.width, size.height, false);
    case CAIRO_FORMAT_A8:
        return new TDIBPixelAccess<CDIB8MonoIterator>(bits, size.width, size.height, false);
    default:
        return nullptr;
    }
}

} // namespace Zorvik::Graphics
