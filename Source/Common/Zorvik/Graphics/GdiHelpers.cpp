/*
 * Makes, loads, converts and queries GDI bitmaps, and adjusts device contexts and regions. Loading
 * a file joins several of these: the colour depth decides whether the pixels are copied into a new
 * 32-bit section or premultiplied in place. The size, depth and bits queries ask GDI anew each
 * time and answer zero or null for a null handle, which lets the loader pass a failed load through
 * them. Pixels of 32 bits are handled as four bytes with alpha last.
 */
#include "Zorvik/Graphics/GdiHelpers.h"

#include "Platform/Gdi/Gdi.h"

#include <cstring>
#include <vector>

namespace Zorvik::Graphics {

namespace {

bool ReadDibSection(Platform::HBITMAP bitmap, Platform::DIBSECTION& section)
{
    // GDI fills the whole record only for a DIB section; for other bitmaps it returns a smaller
    // size, which fails the comparison.
    return bitmap != nullptr && Platform::GetObject(bitmap, sizeof section, &section) == static_cast<int>(sizeof section);
}

// Colour times alpha over 255, rounded down, for every pixel; tells whether any alpha byte
// was not 0.
bool PremultiplyRows(void* bits, const Core::C2DSize& size)
{
    auto* pixels = static_cast<std::uint8_t*>(bits);
    std::size_t count = static_cast<std::size_t>(size.width) * static_cast<std::size_t>(size.height);
    bool anyAlpha = false;
    // The whole image is searched before any pixel changes: if every alpha is 0, the channel is
    // taken as unused and the image made opaque with its colours kept.
    for (std::size_t i = 0; i < count; ++i)
        anyAlpha = anyAlpha || pixels[4 * i + 3] != 0;
    for (std::size_t i = 0; i < count; ++i) {
        std::uint8_t* p = pixels + 4 * i;
        if (!anyAlpha) {
            p[3] = 255;
            continue;
        }
        // The product is computed as int, so it cannot overflow a byte: 200 at alpha 128 is 25600
        // / 255 = 100.
        for (int c = 0; c < 3; ++c)
            p[c] = static_cast<std::uint8_t>(p[c] * p[3] / 255);
    }
    return anyAlpha;
}

} // namespace

Platform::HBITMAP CreateDIBSectionBitmap(const Core::C2DSize& size, int bitsPerPixel)
{
    if (size.width <= 0 || size.height <= 0)
        return nullptr;
    // BITMAPINFO itself declares a single palette entry, so the header and room for 256 entries
    // share one zeroed block.
    std::vector<std::uint8_t> block(sizeof(Platform::BITMAPINFOHEADER) + 256 * sizeof(Platform::RGBQUAD), 0);
    auto* info = reinterpret_cast<Platform::BITMAPINFO*>(block.data());
    info->bmiHeader.biSize = sizeof(Platform::BITMAPINFOHEADER);
    info->bmiHeader.biWidth = size.width;
    // A negative height asks for rows stored from the top down.
    info->bmiHeader.biHeight = -size.height;
    info->bmiHeader.biPlanes = 1;
    info->bmiHeader.biBitCount = static_cast<Platform::WORD>(bitsPerPixel);
    info->bmiHeader.biCompression = Platform::BI_RGB;
    auto* palette = reinterpret_cast<Platform::RGBQUAD*>(block.data() + sizeof(Platform::BITMAPINFOHEADER));
    if (bitsPerPixel == 1) {
        // Entry 0 stays black from the zeroed block.
        palette[1] = Platform::RGBQUAD{255, 255, 255, 0};
        info->bmiHeader.biClrUsed = 2;
    } else if (bitsPerPixel == 8) {
        // A grey ramp, in which a pixel's index is its grey value.
        for (int i = 0; i < 256; ++i) {
            auto v = static_cast<Platform::BYTE>(i);
            palette[i] = Platform::RGBQUAD{v, v, v, 0};
        }
        info->bmiHeader.biClrUsed = 256;
    }
    return Platform::CreateDIBSection(nullptr, info, Platform::DIB_RGB_COLORS, nullptr, nullptr, 0);
}

// Takes the bitmap over: after a conversion the old one is deleted, otherwise the same handle
// comes back. The caller goes on with the answer alone.
Platform::HBITMAP ConvertTo32BitBitmap(Platform::HBITMAP bitmap)
{
    Core::C2DSize size = GetHBitmapSize(bitmap);
    if (GetHBitmapBitsPerPixel(bitmap) != 24 || size.width <= 0 || size.height <= 0)
        return bitmap;
    Platform::HBITMAP converted = CreateDIBSectionBitmap(size, 32);
    if (converted == nullptr)
        return bitmap;
    Platform::HDC source = Platform::CreateCompatibleDC(nullptr);
    Platform::HDC target = Platform::CreateCompatibleDC(nullptr);
    Platform::HGDIOBJ oldSource = Platform::SelectObject(source, bitmap);
    Platform::HGDIOBJ oldTarget = Platform::SelectObject(target, converted);
    Platform::BitBlt(target, 0, 0, size.width, size.height, source, 0, 0, Platform::SRCCOPY);
    // Both bitmaps are taken out of their contexts first, because GDI does not delete a bitmap
    // that is still selected.
    Platform::SelectObject(source, oldSource);
    Platform::SelectObject(target, oldTarget);
    Platform::DeleteDC(source);
    Platform::DeleteDC(target);
    auto* pixels = static_cast<std::uint8_t*>(GetHBitmapBits(converted));
    std::size_t count = static_cast<std::size_t>(size.width) * static_cast<std::size_t>(size.height);
    // The 24-bit source has no alpha to copy, so each pixel is made opaque here.
    for (std::size_t i = 0; i < count; ++i)
        pixels[4 * i + 3] = 255;
    Platform::DeleteObject(bitmap);
    return converted;
}

Platform::HBITMAP LoadWindowsBitmapFile(const char* path, bool* hasAlpha)
{
    if (path == nullptr || *path == '\0')
        return nullptr;
    auto bitmap = static_cast<Platform::HBITMAP>(
        Platform::LoadImage(nullptr, path, Platform::IMAGE_BITMAP, 0, 0,
                            Platform::LR_CREATEDIBSECTION | Platform::LR_DEFAULTSIZE | Platform::LR_LOADFROMFILE));
    // A failed load has a depth of 0 and comes this way too; the conversion hands the null back.
    if (GetHBitmapBitsPerPixel(bitmap) != 32) {
        if (hasAlpha != nullptr)
            *hasAlpha = false;
        return ConvertTo32BitBitmap(bitmap);
    }
    bool anyAlpha = false;
    if (void* bits = GetHBitmapBits(bitmap))
        anyAlpha = PremultiplyRows(bits, GetHBitmapSize(bitmap));
    if (hasAlpha != nullptr)
        *hasAlpha = anyAlpha;
    return bitmap;
}

Platform::HBITMAP GetSelectedDIB(Platform::HDC dc)
{
    auto bitmap = static_cast<Platform::HBITMAP>(Platform::GetCurrentObject(dc, Platform::OBJ_BITMAP));
    // Only bitmaps whose pixels lie in reachable memory have a bits pointer, so a device-dependent
    // one answers null. The handle stays selected in the context and is not the caller's to
    // delete.
    return GetHBitmapBits(bitmap) != nullptr ? bitmap : nullptr;
}

Core::C2DSize GetHBitmapSize(Platform::HBITMAP bitmap)
{
    Platform::BITMAP record;
    if (bitmap == nullptr || Platform::GetObject(bitmap, sizeof record, &record) == 0)
        return Core::C2DSize();
    return Core::C2DSize(record.bmWidth, record.bmHeight < 0 ? -record.bmHeight : record.bmHeight);
}

int GetHBitmapBitsPerPixel(Platform::HBITMAP bitmap)
{
    Platform::BITMAP record;
    if (bitmap == nullptr || Platform::GetObject(bitmap, sizeof record, &record) == 0)
        return 0;
    return record.bmBitsPixel;
}

void* GetHBitmapBits(Platform::HBITMAP bitmap)
{
    Platform::BITMAP record;
    if (bitmap == nullptr || Platform::GetObject(bitmap, sizeof record, &record) == 0)
        return nullptr;
    // The memory belongs to the bitmap and is gone once that is deleted.
    return record.bmBits;
}

bool IsHBitmapBottomUp(Platform::HBITMAP bitmap)
{
    Platform::DIBSECTION section;
    // A positive height in the header means rows stored from the bottom up; anything but a DIB
    // section answers false.
    return ReadDibSection(bitmap, section) && section.dsBmih.biHeight > 0;
}

void BlitBitmap(Platform::HDC dc, Platform::HBITMAP bitmap, const Core::C2DPoint& source,
                const Core::C2DPoint& destination, const Core::C2DSize& size)
{
    Platform::HDC memory = Platform::CreateCompatibleDC(dc);
    Platform::HGDIOBJ old = Platform::SelectObject(memory, bitmap);
    Platform::BitBlt(dc, destination.x, destination.y, size.width, size.height, memory, source.x, source.y,
                     Platform::SRCCOPY);
    // A null here means the selection failed and there is nothing to put back.
    if (old != nullptr)
        Platform::SelectObject(memory, old);
    Platform::DeleteDC(memory);
}

Core::C2DPoint GetViewportOrigin(Platform::HDC dc)
{
    Platform::POINT origin;
    Platform::GetViewportOrgEx(dc, &origin);
    return Core::C2DPoint(origin.x, origin.y);
}

void OffsetDCViewport(Platform::HDC dc, int dx, int dy)
{
    Platform::OffsetViewportOrgEx(dc, dx, dy, nullptr);
}

void IntersectDCClipRect(Platform::HDC dc, const Core::C2DRectangle& r)
{
    // GDI takes edges rather than a size: x 10 and width 5 give a right edge of 15, itself
    // outside. The clip can only shrink by this.
    Platform::IntersectClipRect(dc, r.x, r.y, r.x + r.width, r.y + r.height);
}

bool IsRegionEmpty(Platform::HRGN region)
{
    Platform::RECT box;
    // A region that cannot be read counts as empty.
    if (Platform::GetRgnBox(region, &box) == Platform::ERROR)
        return true;
    return box.top == box.bottom || box.left == box.right;
}

void SaveDCState(Platform::HDC dc)
{
    Platform::SaveDC(dc);
}

void RestoreDCState(Platform::HDC dc)
{
    // -1 takes back the latest save, so saves and restores have to pair up, the last save being
    // restored first.
    Platform::RestoreDC(dc, -1);
}

void DeleteGDIObject(Platform::HGDIOBJ object)
{
    if (object != nullptr)
        Platform::DeleteObject(object);
}

void ReleaseDeviceContext(Platform::HDC dc)
{
    if (dc == nullptr)
        return;
    // A window's context is handed back to its window, while a memory context belongs to no window
    // and is deleted.
    if (Platform::HWND window = Platform::WindowFromDC(dc))
        Platform::ReleaseDC(window, dc);
    else
        Platform::DeleteDC(dc);
}

} // namespace Zorvik::Graphics
