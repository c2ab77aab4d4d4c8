#pragma once

#include "Platform/Gdi/GdiTypes.h"
#include "Zorvik/Core/C2DSize.h"

namespace Zorvik::Graphics {

class IDrawSurface;
class IRGBPixelAccess;
class ISharedImage;

// A raster image over a native bitmap. 32-bit pixels are premultiplied words 0xAARRGGBB.
class IBitmap {
public:
    virtual Platform::HBITMAP GetNativeHandle() const = 0;
    virtual Core::C2DSize GetSize() const = 0;
    virtual int GetBitsPerPixel() const = 0;
    // The first pixel row; null without pixel rows.
    virtual const void* GetBits() const = 0;
    virtual void* GetBits() = 0;
    // A new surface drawing into the bitmap, owned by the caller; null when none can be made.
    virtual IDrawSurface* CreateDrawSurface(const IDrawSurface* reference = nullptr) const = 0;
    virtual IDrawSurface* CreateDrawSurface(const IDrawSurface* reference = nullptr) = 0;
    // Sets every byte of the rows to 0.
    virtual void Clear() = 0;
    virtual ISharedImage* CreateImage() const = 0;
    // Owned by the caller; null without pixel rows.
    virtual IRGBPixelAccess* CreatePixelAccess() const = 0;
    virtual IRGBPixelAccess* CreatePixelAccess() = 0;
    virtual ~IBitmap() = default;
};

class ISharedBitmap : public virtual IBitmap {
public:
    // A further holder of the same native bitmap, owned by the caller.
    virtual ISharedBitmap* Share() const = 0;
    virtual ISharedBitmap* Share() = 0;
    virtual int GetShareCount() const = 0;
    ~ISharedBitmap() override = default;
};

} // namespace Zorvik::Graphics
