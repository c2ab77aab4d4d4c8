/*
 * Chooses how a bitmap's pixels are reached and holds the slower route through a device context.
 * Depths with a known row layout get direct memory access; the rest go through GDI on a memory
 * device context that keeps the bitmap selected until the access is destroyed.
 */
#include "Zorvik/Graphics/PixelAccess.h"

#include "Platform/Gdi/Gdi.h"
#include "Zorvik/Graphics/GdiHelpers.h"
#include "Zorvik/Graphics/IBitmap.h"

namespace Zorvik::Graphics {

CRGBColor CPixelAccess::GetPixel(const Core::C2DPoint& point) const
{
    Platform::COLORREF color = Platform::GetPixel(m_dc, point.x, point.y);
    // GDI reports a point outside the bitmap or clip this way, so it becomes the default colour
    // instead of being split into channels.
    if (color == Platform::CLR_INVALID)
        return CRGBColor();
    return CRGBColor(Platform::GetRValue(color), Platform::GetGValue(color), Platform::GetBValue(color));
}

void CPixelAccess::SetPixel(const Core::C2DPoint& point, const CRGBColor& color)
{
    Platform::SetPixel(m_dc, point.x, point.y, Platform::RGB(color.red, color.green, color.blue));
}

CSysBitmapPixelAccess::CSysBitmapPixelAccess(const IBitmap& bitmap) : CPixelAccess(nullptr)
{
    if (bitmap.GetNativeHandle() == nullptr)
        return;
    m_dc = Platform::CreateCompatibleDC(nullptr);
    // GDI allows a bitmap in only one device context at a time, so it cannot be selected into
    // another while this object lives.
    m_previous = Platform::SelectObject(m_dc, bitmap.GetNativeHandle());
}

CSysBitmapPixelAccess::~CSysBitmapPixelAccess()
{
    if (m_dc == nullptr)
        return;
    // The earlier object goes back first, since the bitmap belongs to someone else and must not
    // stay selected in a context being deleted.
    if (m_previous != nullptr)
        Platform::SelectObject(m_dc, m_previous);
    ReleaseDeviceContext(m_dc);
}

IRGBPixelAccess* CreateBitmapPixelAccess(IBitmap& bitmap, bool bottomUp)
{
    void* bits = bitmap.GetBits();
    if (bits == nullptr)
        return nullptr;
    Core::C2DSize size = bitmap.GetSize();
    switch (bitmap.GetBitsPerPixel()) {
    case 32:
        return new TDIBPixelAccess<CDIB32BGRIterator>(bits, size.width, size.height, bottomUp);
    case 24:
        return new TDIBPixelAccess<CDIB24BGRIterator>(bits, size.width, size.height, bottomUp);
    case 16:
        return new TDIBPixelAccess<CDIB16BGRIterator>(bits, size.width, size.height, bottomUp);
    case 8:
        return new TDIBPixelAccess<CDIB8MonoIterator>(bits, size.width, size.height, bottomUp);
    default:
        // The row order is not passed on, because GDI resolves it itself.
        return new CSysBitmapPixelAccess(bitmap);
    }
}

void ClearBitmapRows(IBitmap& bitmap)
{
    void* bits = bitmap.GetBits();
    int depth = bitmap.GetBitsPerPixel();
    // A depth of 1 or 4 would make depth / 8 zero and the stride wrong, so such bitmaps are left
    // alone.
    if (bits == nullptr || (depth != 8 && depth != 16 && depth != 24 && depth != 32))
        return;
    Core::C2DSize size = bitmap.GetSize();
    // Rows are padded to 4 bytes: 5 pixels at 24 bits take 15 bytes and a stride of 16.
    std::size_t stride = ((static_cast<std::size_t>(size.width) * static_cast<std::size_t>(depth / 8)) + 3) & ~std::size_t{3};
    std::memset(bits, 0, stride * static_cast<std::size_t>(size.height));
}

} // namespace Zorvik::Graphics
