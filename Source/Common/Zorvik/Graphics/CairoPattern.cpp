/*
 * Wraps cairo patterns so that they can be selected as source or mask on the surface that made
 * them. The wrapper holds its own pattern reference, so extend, filter and colour stops can still
 * be set after the surface is gone; only selecting needs the surface.
 */
#include "Zorvik/Graphics/CairoPattern.h"

#include "Zorvik/Graphics/CairoDrawSurface.h"

namespace Zorvik::Graphics {

bool IsPatternExtend(int extend)
{
    return extend >= CAIRO_EXTEND_NONE && extend <= CAIRO_EXTEND_PAD;
}

bool IsPatternFilter(int filter)
{
    return filter >= CAIRO_FILTER_FAST && filter <= CAIRO_FILTER_GAUSSIAN;
}

CairoPattern::CairoPattern(CairoDrawSurface& owner, cairo_pattern_t* pattern)
    : m_owner(owner.GetLivenessToken()), m_pattern(cairo_pattern_reference(pattern))
{
}

CairoPattern::~CairoPattern()
{
    cairo_pattern_destroy(m_pattern);
}

void CairoPattern::SelectAsSource()
{
    // The locked token yields the surface, whose context is asked for at each call rather than
    // stored, so a replaced context is picked up.
    if (std::shared_ptr<CairoDrawSurface*> owner = m_owner.lock())
        cairo_set_source((*owner)->GetContext(), m_pattern);
}

void CairoPattern::SelectAsMask()
{
    if (std::shared_ptr<CairoDrawSurface*> owner = m_owner.lock())
        (*owner)->SetMaskPattern(m_pattern);
}

void CairoPattern::SetExtend(int extend)
{
    // A value out of range leaves the earlier setting in place.
    if (IsPatternExtend(extend))
        cairo_pattern_set_extend(m_pattern, static_cast<cairo_extend_t>(extend));
}

void CairoPattern::SetFilter(int filter)
{
    if (IsPatternFilter(filter))
        cairo_pattern_set_filter(m_pattern, static_cast<cairo_filter_t>(filter));
}

void CairoGradientPattern::AddColorStopRGB(double offset, double r, double g, double b)
{
    // cairo clamps offsets to the range 0 to 1 and keeps stops with equal offsets in the order
    // they were added.
    cairo_pattern_add_color_stop_rgb(GetPattern(), offset, r, g, b);
}

void CairoGradientPattern::AddColorStopRGBA(double offset, double r, double g, double b, double a)
{
    cairo_pattern_add_color_stop_rgba(GetPattern(), offset, r, g, b, a);
}

} // namespace Zorvik::Graphics
