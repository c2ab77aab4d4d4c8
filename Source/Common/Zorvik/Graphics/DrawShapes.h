#pragma once

#include "Zorvik/Core/C2DDoubleVector.h"
#include "Zorvik/Core/C2DRectangle.h"
#include "Zorvik/Graphics/CRGBColor.h"

// Lines, rectangles, clips and colours. These leave the path, clip or source they set.
namespace Zorvik::Graphics {

class IDrawSurface;

void StrokeLine(IDrawSurface& surface, const Core::C2DDoubleVector& from, const Core::C2DDoubleVector& to);
// With a line width of 1 these cover whole pixels.
void StrokePixelLine(IDrawSurface& surface, const Core::C2DPoint& from, const Core::C2DPoint& to);
void StrokePixelRectangle(IDrawSurface& surface, const Core::C2DRectangle& rectangle);
void FillRectangle(IDrawSurface& surface, const Core::C2DRectangle& rectangle);
void ClipToRectangle(IDrawSurface& surface, const Core::C2DRectangle& rectangle);
bool IsClipEmpty(IDrawSurface& surface);
// The clip extents widened to whole pixels: x and y truncated, width and height rounded up.
Core::C2DRectangle GetClipBox(IDrawSurface& surface);
void SetSourceColor(IDrawSurface& surface, const CRGBColor& color, double opacity);

} // namespace Zorvik::Graphics
