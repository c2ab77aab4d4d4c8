#pragma once

#include "Zorvik/Core/C2DRectangle.h"
#include "Zorvik/Graphics/CRGBColor.h"

// Painting bitmaps or parts of them onto surfaces. Each keeps the caller's transformation,
// clip and source.
namespace Zorvik::Graphics {

class IBitmap;
class IDrawSurface;

void DrawBitmapPart(IDrawSurface& surface, const IBitmap& bitmap, const Core::C2DPoint& source,
                    const Core::C2DPoint& destination, const Core::C2DSize& size);
// Alpha 0..255.
void DrawBitmapPartWithAlpha(IDrawSurface& surface, const IBitmap& bitmap, const Core::C2DPoint& source,
                             const Core::C2DPoint& destination, const Core::C2DSize& size, int alpha);
// The source rectangle scaled into the destination; nothing for an empty source.
void DrawScaledBitmap(IDrawSurface& surface, const IBitmap& bitmap, const Core::C2DRectangle& source,
                      const Core::C2DRectangle& destination, int filter, double opacity);
void DrawBitmapWithAlpha(const IBitmap& bitmap, IDrawSurface& surface, const Core::C2DPoint& point, int alpha);
// The part of the source rectangle inside the bitmap.
void DrawBitmapRectWithAlpha(const IBitmap& bitmap, IDrawSurface& surface, const Core::C2DRectangle& source,
                             const Core::C2DPoint& point, int alpha);
void DrawBitmapWithOpacity(const IBitmap& bitmap, IDrawSurface& surface, const Core::C2DPoint& point, double opacity);
void DrawBitmapRectWithOpacity(const IBitmap& bitmap, IDrawSurface& surface, const Core::C2DRectangle& source,
                               const Core::C2DPoint& point, double opacity);
void DrawBitmapIntoBitmap(const IBitmap& bitmap, IBitmap& target, const Core::C2DPoint& point);
// Black outside the bitmap or when its pixels cannot be read.
CRGBColor GetBitmapPixel(const IBitmap& bitmap, const Core::C2DPoint& point);

} // namespace Zorvik::Graphics
