/*
 * Builds the current path of a cairo context, taking angles in degrees and texts in the ANSI code
 * page. The geometry lives in the context, not in this object, so other code drawing on the same
 * context extends, uses up or clears the same path. Coordinates are in user space and go through
 * the transformation in force when each step is added.
 */
#include "Zorvik/Graphics/CairoPath.h"

#include <cmath>
#include <numbers>

namespace Zorvik::Graphics {

namespace {

double RadiansOf(double degrees)
{
    return degrees * std::numbers::pi / 180.0;
}

} // namespace

CairoPath::CairoPath(cairo_t* context) : m_context(cairo_reference(context)) {}

CairoPath::~CairoPath()
{
    cairo_destroy(m_context);
}

void CairoPath::ReplaceContext(cairo_t* context)
{
    // The new reference is taken before the old one is dropped, so passing the context already
    // held cannot free it. Path steps added so far stay behind in the old context.
    cairo_t* old = m_context;
    m_context = cairo_reference(context);
    cairo_destroy(old);
}

void CairoPath::MoveTo(double x, double y)
{
    cairo_move_to(m_context, x, y);
}

void CairoPath::LineTo(double x, double y)
{
    cairo_line_to(m_context, x, y);
}

void CairoPath::CurveTo(double x1, double y1, double x2, double y2, double x3, double y3)
{
    cairo_curve_to(m_context, x1, y1, x2, y2, x3, y3);
}

// Runs towards increasing angles: cairo adds full turns to angle2 while it is below angle1, so 270
// to 90 becomes 270 to 450, a half turn. An existing current point is joined to the arc's start by
// a line; NewSubPath beforehand prevents that.
void CairoPath::Arc(double xc, double yc, double radius, double angle1, double angle2)
{
    cairo_arc(m_context, xc, yc, radius, RadiansOf(angle1), RadiansOf(angle2));
}

// Runs towards decreasing angles: 90 to 0 is a quarter turn here, but three quarters in Arc.
void CairoPath::ArcNegative(double xc, double yc, double radius, double angle1, double angle2)
{
    cairo_arc_negative(m_context, xc, yc, radius, RadiansOf(angle1), RadiansOf(angle2));
}

void CairoPath::Rectangle(double x, double y, double width, double height)
{
    cairo_rectangle(m_context, x, y, width, height);
}

void CairoPath::RelMoveTo(double dx, double dy)
{
    // Without a current point cairo would stop all drawing on this context.
    if (cairo_has_current_point(m_context))
        cairo_rel_move_to(m_context, dx, dy);
}

void CairoPath::RelLineTo(double dx, double dy)
{
    if (cairo_has_current_point(m_context))
        cairo_rel_line_to(m_context, dx, dy);
}

void CairoPath::RelCurveTo(double dx1, double dy1, double dx2, double dy2, double dx3, double dy3)
{
    if (cairo_has_current_point(m_context))
        cairo_rel_curve_to(m_context, dx1, dy1, dx2, dy2, dx3, dy3);
}

void CairoPath::Text(const char* text)
{
    const char* utf8 = m_converter.ConvertAnsiToUtf8(text);
    // A null conversion result leaves the path as it was.
    if (utf8 != nullptr)
        cairo_text_path(m_context, utf8);
}

void CairoPath::NewSubPath()
{
    cairo_new_sub_path(m_context);
}

void CairoPath::Close()
{
    cairo_close_path(m_context);
}

void CairoPath::Clear()
{
    cairo_new_path(m_context);
}

// Gives two corners, not a position and a size. Line width and clip play no part, and an empty
// path gives zeros.
CDrawRectangle CairoPath::GetExtents() const
{
    double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    cairo_path_extents(m_context, &x1, &y1, &x2, &y2);
    return CDrawRectangle(x1, y1, x2, y2);
}

} // namespace Zorvik::Graphics
