/*
 * Strokes lines and rectangles, fills or clips to rectangles, reads the clip's extents and sets a
 * plain colour as source. Each shape clears the surface's path before building its own, so that
 * nothing left from an earlier shape is drawn with it. No state is saved here, so a caller who
 * wants the old clip or source back saves it first.
 */
#include "Zorvik/Graphics/DrawShapes.h"

#include "Zorvik/Graphics/IDrawSurface.h"

#include <climits>
#include <cmath>

namespace Zorvik::Graphics {

namespace {

// The smallest int stands for values the int range cannot hold.
int ToIntOrMinimum(double value)
{
    // Written as a negation so that NaN, which fails both comparisons, also takes this way out and
    // never reaches the cast.
    if (!(value >= INT_MIN && value <= INT_MAX))
        return INT_MIN;
    return static_cast<int>(value);
}

} // namespace

void StrokeLine(IDrawSurface& surface, const Core::C2DDoubleVector& from, const Core::C2DDoubleVector& to)
{
    surface.GetPath().Clear();
    surface.GetPath().MoveTo(from.x, from.y);
    surface.GetPath().LineTo(to.x, to.y);
    surface.StrokePath();
}

void StrokePixelLine(IDrawSurface& surface, const Core::C2DPoint& from, const Core::C2DPoint& to)
{
    surface.GetPath().Clear();
    // The half pixel puts a horizontal line on the middle of its row: y 5 becomes 5.5, and a width
    // of 1 then covers 5 to 6.
    if (from.y == to.y)
        surface.GetPath().MoveTo(from.x, from.y + 0.5);
    else
        surface.GetPath().MoveTo(from.x + 0.5, from.y + 0.5);
    surface.GetPath().LineTo(to.x + 0.5, to.y + 0.5);
    surface.StrokePath();
}

void StrokePixelRectangle(IDrawSurface& surface, const Core::C2DRectangle& r)
{
    if (r.width < 1 || r.height < 1)
        return;
    surface.GetPath().Clear();
    // A rectangle 10 wide at x 0 gets its edges at 0.5 and 9.5, so that a stroke of width 1 stays
    // within 0 to 10.
    surface.GetPath().Rectangle(r.x + 0.5, r.y + 0.5, r.width - 1, r.height - 1);
    surface.StrokePath();
}

void FillRectangle(IDrawSurface& surface, const Core::C2DRectangle& r)
{
    surface.GetPath().Clear();
    surface.GetPath().Rectangle(r.x, r.y, r.width, r.height);
    surface.FillPath();
}

void ClipToRectangle(IDrawSurface& surface, const Core::C2DRectangle& r)
{
    surface.GetPath().Clear();
    surface.GetPath().Rectangle(r.x, r.y, r.width, r.height);
    surface.ClipWithPath();
}

bool IsClipEmpty(IDrawSurface& surface)
{
    CDrawRectangle extents = surface.GetClipping().GetClipExtents();
    return extents.width == 0 || extents.height == 0;
}

Core::C2DRectangle GetClipBox(IDrawSurface& surface)
{
    CDrawRectangle e = surface.GetClipping().GetClipExtents();
    return Core::C2DRectangle(ToIntOrMinimum(std::trunc(e.x)), ToIntOrMinimum(std::trunc(e.y)),
                              ToIntOrMinimum(std::ceil(e.width)), ToIntOrMinimum(std::ceil(e.height)));
}

void SetSourceColor(IDrawSurface& surface, const CRGBColor& color, double opacity)
{
    double r = color.red / 255.0, g = color.green / 255.0, b = color.blue / 255.0;
    if (opacity >= 1)
        surface.GetSource().SetRGB(r, g, b);
    else
        surface.GetSource().SetRGBA(r, g, b, opacity);
}

} // namespace Zorvik::Graphics
