#pragma once

#include "Zorvik/Graphics/IBitmap.h"

#include <cairo.h>

namespace Zorvik::Graphics {

// A bitmap over what a cairo surface draws into; keeps the surface alive.
class CCairoBitmap : public IBitmap {
public:
    explicit CCairoBitmap(cairo_surface_t* surface);
    ~CCairoBitmap() override;
    CCairoBitmap(const CCairoBitmap&) = delete;
    CCairoBitmap& operator=(const CCairoBitmap&) = delete;

    Platform::HBITMAP GetNativeHandle() const override { return nullptr; }
    Core::C2DSize GetSize() const override;
    int GetBitsPerPixel() const override;
    const void* GetBits() const override;
    void* GetBits() override;
    IDrawSurface* CreateDrawSurface(const IDrawSurface* reference = nullptr) const override;
    IDrawSurface* CreateDrawSurface(const IDrawSurface* reference = nullptr) override;
    void Clear() override;
    ISharedImage* CreateImage() const override { return nullptr; }
    IRGBPixelAccess* CreatePixelAccess() const override;
    IRGBPixelAccess* CreatePixelAccess() override;

private:
    bool IsImage() const;

    cairo_surface_t* m_surface;
};

} // namespace Zorvik::Graphics
