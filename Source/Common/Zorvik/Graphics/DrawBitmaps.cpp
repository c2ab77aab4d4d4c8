/*
 * Paints whole bitmaps or parts of them onto a surface, at their own size or scaled, and reads
 * single pixels back. The unscaled functions all end in one helper that moves the origin to the
 * destination, sets the bitmap as source, clips to the part's size and paints. An opacity below 1
 * becomes an alpha of 0..255 on the way there and a fraction again just before painting.
 */
#include "Zorvik/Graphics/DrawBitmaps.h"

#include "Zorvik/Graphics/IBitmap.h"
#include "Zorvik/Graphics/IDrawSurface.h"
#include "Zorvik/Graphics/IRGBPixelAccess.h"

#include <memory>

namespace Zorvik::Graphics {

namespace {

// Adding a half before the cut rounds to the nearest step: 0.5 gives 127.5 + 0.5 = 128.
int AlphaOfOpacity(double opacity)
{
    return static_cast<int>(opacity * 255 + 0.5);
}

// A null alpha paints the bitmap as it is; otherwise alpha is a fraction of 1.
void PaintBitmapPart(IDrawSurface& surface, const IBitmap& bitmap, const Core::C2DPoint& source,
                     const Core::C2DPoint& destination, const Core::C2DSize& size, const double* alpha)
{
    surface.SaveState();
    // The move comes before the source and the path, so that both are given from the destination
    // as their origin.
    surface.GetTransform().Translate(destination.x, destination.y);
    surface.GetSource().SetBitmap(bitmap, source.x, source.y, kExtendNone, kFilterBilinear);
    surface.GetPath().Clear();
    surface.GetPath().Rectangle(0, 0, size.width, size.height);
    // Painting fills whatever the clip lets through, so the clip alone holds it to the part's
    // size.
    surface.ClipWithPath();
    if (alpha != nullptr)
        surface.PaintWithAlpha(*alpha);
    else
        surface.Paint();
    surface.RestoreState();
}

Core::C2DRectangle PartInsideBitmap(const IBitmap& bitmap, const Core::C2DRectangle& source)
{
    Core::C2DSize size = bitmap.GetSize();
    return Core::C2DRectangle::Intersection(source, Core::C2DRectangle(0, 0, size.width, size.height));
}

} // namespace

void DrawBitmapPart(IDrawSurface& surface, const IBitmap& bitmap, const Core::C2DPoint& source,
                    const Core::C2DPoint& destination, const Core::C2DSize& size)
{
    PaintBitmapPart(surface, bitmap, source, destination, size, nullptr);
}

void DrawBitmapPartWithAlpha(IDrawSurface& surface, const IBitmap& bitmap, const Core::C2DPoint& source,
                             const Core::C2DPoint& destination, const Core::C2DSize& size, int alpha)
{
    double fraction = alpha / 255.0;
    PaintBitmapPart(surface, bitmap, source, destination, size, &fraction);
}

void DrawScaledBitmap(IDrawSurface& surface, const IBitmap& bitmap, const Core::C2DRectangle& source,
                      const Core::C2DRectangle& destination, int filter, double opacity)
{
    // An empty source would divide by zero in the scale below.
    if (source.width == 0 || source.height == 0)
        return;
    surface.SaveState();
    surface.GetTransform().Translate(destination.x, destination.y);
    // The cast keeps fractions: a source 50 wide in a destination 75 wide scales by 1.5, not by 1.
    surface.GetTransform().Scale(static_cast<double>(destination.width) / source.width,
                                 static_cast<double>(destination.height) / source.height);
    // Padding repeats the edge pixels outwards, so a smoothing filter does not blend the border
    // with transparency.
    surface.GetSource().SetBitmap(bitmap, source.x, source.y, kExtendPad, filter);
    surface.GetPath().Clear();
    surface.GetPath().Rectangle(0, 0, source.width, source.height);
    surface.ClipWithPath();
    if (opacity != 1)
        surface.PaintWithAlpha(opacity);
    else
        surface.Paint();
    surface.RestoreState();
}

void DrawBitmapWithAlpha(const IBitmap& bitmap, IDrawSurface& surface, const Core::C2DPoint& point, int alpha)
{
    DrawBitmapPartWithAlpha(surface, bitmap, Core::C2DPoint(0, 0), point, bitmap.GetSize(), alpha);
}

void DrawBitmapRectWithAlpha(const IBitmap& bitmap, IDrawSurface& surface, const Core::C2DRectangle& source,
                             const Core::C2DPoint& point, int alpha)
{
    // The trimmed part starts at the point itself: a source from x -5, 20 wide, on a bitmap 100
    // wide becomes x 0, 15 wide, and its first column lands on point.x.
    Core::C2DRectangle part = PartInsideBitmap(bitmap, source);
    DrawBitmapPartWithAlpha(surface, bitmap, Core::C2DPoint(part.x, part.y), point,
                            Core::C2DSize(part.width, part.height), alpha);
}

void DrawBitmapWithOpacity(const IBitmap& bitmap, IDrawSurface& surface, const Core::C2DPoint& point, double opacity)
{
    // An opacity of 1 or more takes the plain paint and skips the rounding to 255 steps.
    if (opacity < 1)
        DrawBitmapWithAlpha(bitmap, surface, point, AlphaOfOpacity(opacity));
    else
        DrawBitmapPart(surface, bitmap, Core::C2DPoint(0, 0), point, bitmap.GetSize());
}

void DrawBitmapRectWithOpacity(const IBitmap& bitmap, IDrawSurface& surface, const Core::C2DRectangle& source,
                               const Core::C2DPoint& point, double opacity)
{
    if (opacity < 1) {
        DrawBitmapRectWithAlpha(bitmap, surface, source, point, AlphaOfOpacity(opacity));
        return;
    }
    Core::C2DRectangle part = PartInsideBitmap(bitmap, source);
    DrawBitmapPart(surface, bitmap, Core::C2DPoint(part.x, part.y), point, Core::C2DSize(part.width, part.height));
}

void DrawBitmapIntoBitmap(const IBitmap& bitmap, IBitmap& target, const Core::C2DPoint& point)
{
    // The surface belongs to this call and goes with it; if the target gives none, the target
    // stays unchanged.
    std::unique_ptr<IDrawSurface> surface(target.CreateDrawSurface());
    if (surface != nullptr)
        DrawBitmapWithOpacity(bitmap, *surface, point, 1);
}

CRGBColor GetBitmapPixel(const IBitmap& bitmap, const Core::C2DPoint& point)
{
    Core::C2DSize size = bitmap.GetSize();
    // The last valid coordinate is the size less one, and a point outside returns before any pixel
    // access is made.
    if (point.x < 0 || point.y < 0 || point.x >= size.width || point.y >= size.height)
        return CRGBColor();
    std::unique_ptr<IRGBPixelAccess> access(bitmap.CreatePixelAccess());
    return access != nullptr ? access->GetPixel(point) : CRGBColor();
}

} // namespace Zorvik::Graphics
