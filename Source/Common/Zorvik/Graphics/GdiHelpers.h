#pragma once

#include "Platform/Gdi/GdiTypes.h"
#include "Zorvik/Core/C2DPoint.h"
#include "Zorvik/Core/C2DRectangle.h"
#include "Zorvik/Core/C2DSize.h"

// Small helpers over the platform layer's bitmaps, device contexts and regions.
namespace Zorvik::Graphics {

// A top-down DIB section; depth 1 gets a black and white palette, depth 8 a grey one. Null for
// a size with a part that is not positive (or too large).
Platform::HBITMAP CreateDIBSectionBitmap(const Core::C2DSize& size, int bitsPerPixel);
// A 24-bit bitmap becomes an opaque 32-bit one (the old one is deleted); any other is returned
// unchanged.
Platform::HBITMAP ConvertTo32BitBitmap(Platform::HBITMAP bitmap);
// A BMP file as a top-down bitmap: 32-bit files premultiplied, with has-alpha true (a file
// whose alpha bytes are all 0 carries no alpha and is read as opaque); 24-bit files as opaque
// 32-bit bitmaps; other depths as loaded. Null for a missing path or a bad file.
Platform::HBITMAP LoadWindowsBitmapFile(const char* path, bool* hasAlpha);
// The bitmap selected into the device context when it has pixel rows.
Platform::HBITMAP GetSelectedDIB(Platform::HDC dc);
Core::C2DSize GetHBitmapSize(Platform::HBITMAP bitmap);
int GetHBitmapBitsPerPixel(Platform::HBITMAP bitmap);
void* GetHBitmapBits(Platform::HBITMAP bitmap);
// Rows stored from the bottom up (false for a device-dependent bitmap or none).
bool IsHBitmapBottomUp(Platform::HBITMAP bitmap);
void BlitBitmap(Platform::HDC dc, Platform::HBITMAP bitmap, const Core::C2DPoint& source,
                const Core::C2DPoint& destination, const Core::C2DSize& size);
Core::C2DPoint GetViewportOrigin(Platform::HDC dc);
void OffsetDCViewport(Platform::HDC dc, int dx, int dy);
void IntersectDCClipRect(Platform::HDC dc, const Core::C2DRectangle& rectangle);
bool IsRegionEmpty(Platform::HRGN region);
void SaveDCState(Platform::HDC dc);
void RestoreDCState(Platform::HDC dc);
void DeleteGDIObject(Platform::HGDIOBJ object);
// A window's device context is released to its window, any other deleted.
void ReleaseDeviceContext(Platform::HDC dc);

} // namespace Zorvik::Graphics
