/*
 * Turns plain colours and bitmaps into the source or the mask of a drawing surface. A source goes
 * straight into the cairo context, while a mask is built as a pattern and handed to the surface,
 * because a cairo context keeps no current mask. Objects created here are released once handed
 * over, since their receivers hold references of their own.
 */
#include "Zorvik/Graphics/BitmapSurfaces.h"
#include "Zorvik/Graphics/CairoDrawSurface.h"
#include "Zorvik/Graphics/CairoPattern.h"

namespace Zorvik::Graphics {

namespace {

// Each value is checked by itself, so a bad filter does not stop a valid extend from being
// applied.
void SetExtendAndFilter(cairo_pattern_t* pattern, int extend, int filter)
{
    if (IsPatternFilter(filter))
        cairo_pattern_set_filter(pattern, static_cast<cairo_filter_t>(filter));
    if (IsPatternExtend(extend))
        cairo_pattern_set_extend(pattern, static_cast<cairo_extend_t>(extend));
}

} // namespace

void CairoDrawSurface::CairoSourcePatternSelector::ReplaceContext(cairo_t* context)
{
    cairo_t* old = m_context;
    // Referencing before releasing keeps the context alive when both are the same. The source set
    // on the old context is not carried over.
    m_context = cairo_reference(context);
    cairo_destroy(old);
}

void CairoDrawSurface::CairoSourcePatternSelector::SetRGB(double r, double g, double b)
{
    cairo_set_source_rgb(m_context, r, g, b);
}

void CairoDrawSurface::CairoSourcePatternSelector::SetRGBA(double r, double g, double b, double a)
{
    cairo_set_source_rgba(m_context, r, g, b, a);
}

void CairoDrawSurface::CairoSourcePatternSelector::SetBitmap(const IBitmap& bitmap, double x, double y, int extend,
                                                             int filter)
{
    cairo_surface_t* surface = CreateBitmapSurface(bitmap);
    // Without a surface the earlier source stays selected.
    if (surface == nullptr)
        return;
    // cairo puts the bitmap's origin at the given point, so negating makes bitmap point (x, y)
    // fall on the user origin: with x = 10, column 10 lands at 0.
    cairo_set_source_surface(m_context, surface, -x, -y);
    cairo_surface_destroy(surface);
    // The call above made a new pattern, so the settings must come after it. The context owns the
    // pattern returned here, so it is not released.
    SetExtendAndFilter(cairo_get_source(m_context), extend, filter);
}

void CairoDrawSurface::CairoMaskPatternSelector::SetRGB(double r, double g, double b)
{
    cairo_pattern_t* pattern = cairo_pattern_create_rgb(r, g, b);
    m_surface.SetMaskPattern(pattern);
    cairo_pattern_destroy(pattern);
}

void CairoDrawSurface::CairoMaskPatternSelector::SetRGBA(double r, double g, double b, double a)
{
    cairo_pattern_t* pattern = cairo_pattern_create_rgba(r, g, b, a);
    m_surface.SetMaskPattern(pattern);
    cairo_pattern_destroy(pattern);
}

void CairoDrawSurface::CairoMaskPatternSelector::SetBitmap(const IBitmap& bitmap, double x, double y, int extend,
                                                           int filter)
{
    cairo_surface_t* surface = CreateBitmapSurface(bitmap);
    if (surface == nullptr)
        return;
    cairo_pattern_t* pattern = cairo_pattern_create_for_surface(surface);
    // The pattern keeps the surface alive from here on.
    cairo_surface_destroy(surface);
    cairo_matrix_t matrix;
    // A pattern matrix maps user space to pattern space, so the offsets stay positive: with x =
    // 10, user 0 reads column 10, the same placement as for the source.
    cairo_matrix_init_translate(&matrix, x, y);
    cairo_pattern_set_matrix(pattern, &matrix);
    SetExtendAndFilter(pattern, extend, filter);
    m_surface.SetMaskPattern(pattern);
    cairo_pattern_destroy(pattern);
}

} // namespace Zorvik::Graphics
