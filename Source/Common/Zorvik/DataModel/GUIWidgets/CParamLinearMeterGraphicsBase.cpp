/*
 * Lays out and draws a bar with a thumb on it for a parameter's position. The layout is computed
 * afresh from the bar's size, margins and position and from the largest thumb picture, so drawing,
 * hit testing and invalidation agree without stored offsets. Viewer events lead to UpdatePosition,
 * which copies position and reversal into the bar; the thumb then takes its place from the bar,
 * not from the viewer.
 */
#include "Zorvik/DataModel/GUIWidgets/CParamLinearMeterGraphicsBase.h"

#include "Zorvik/DataModel/Controls/IParamViewer.h"
#include "Zorvik/Graphics/IDrawSurface.h"

#include <algorithm>

namespace Zorvik::DataModel::GUIWidgets {

namespace {

// Rounds down for even sizes: both 9 and 10 give 4. A size of 0 gives 0, because -1 / 2 truncates
// toward zero.
int MiddleOr(int coordinate, int size)
{
    return coordinate == -1 ? (size - 1) / 2 : coordinate;
}

} // namespace

CParamLinearMeterGraphicsBase::CParamLinearMeterGraphicsBase(Controls::IParamViewer& viewer, int stateCount)
    : m_viewer(viewer)
{
    m_bar.GetUnlitImages().SetCount(stateCount);
    m_bar.GetLitImages().SetCount(stateCount);
    m_thumb.GetImages().SetCount(stateCount);
    // One command serves both events, as UpdatePosition reads position and reversal together.
    m_viewer.GetPositionChangedEvent()->AddListener(&m_positionCommand);
    m_viewer.GetReversedChangedEvent()->AddListener(&m_positionCommand);
}

CParamLinearMeterGraphicsBase::~CParamLinearMeterGraphicsBase()
{
    // The viewer is used here, so it must outlive the graphics; a listener left behind would call
    // a destroyed object.
    m_viewer.GetPositionChangedEvent()->RemoveListener(&m_positionCommand);
    m_viewer.GetReversedChangedEvent()->RemoveListener(&m_positionCommand);
}

Core::C2DPoint CParamLinearMeterGraphicsBase::ResolvedCenter() const
{
    const Core::C2DSize bar = m_bar.GetSize();
    return Core::C2DPoint(MiddleOr(m_center.x, bar.width), MiddleOr(m_center.y, bar.height));
}

Core::C2DPoint CParamLinearMeterGraphicsBase::ResolvedThumbCenter() const
{
    const Core::C2DSize thumb = m_thumb.GetMaxImageSize();
    return Core::C2DPoint(MiddleOr(m_thumbCenter.x, thumb.width), MiddleOr(m_thumbCenter.y, thumb.height));
}

// At position 1 the hot spot lies on the first running pixel after the end zone, at position 0
// on the last one before the start zone: the thumb's part above (or left of) its hot spot meets
// the top's margin (the left's), the part below (right of) it the other margin. Origins, size
// and the bar's share of a given size all pair them so.
CParamLinearMeterGraphicsBase::COverhang CParamLinearMeterGraphicsBase::GetOverhang() const
{
    const Core::C2DSize thumb = m_thumb.GetMaxImageSize();
    const Core::C2DPoint t = ResolvedThumbCenter();
    const bool horizontal = m_bar.IsHorizontal();
    const int length = horizontal ? thumb.width : thumb.height;
    // Without a thumb picture nothing overhangs, even if a hot spot was set explicitly, which
    // would otherwise count as length before it.
    if (length == 0)
        return COverhang();
    const int before = horizontal ? t.x : t.y;
    const int after = length - 1 - before;
    const int topMargin = horizontal ? m_bar.GetMarginBefore() : m_bar.GetMarginAfter();
    const int bottomMargin = horizontal ? m_bar.GetMarginAfter() : m_bar.GetMarginBefore();
    // Example for a vertical bar: a thumb 21 high with its hot spot at 10 has 10 pixels on either
    // side. With a top margin of 4 and a bottom margin of 6 it overhangs by 6 and 4.
    return COverhang{std::max(0, before - topMargin), std::max(0, after - bottomMargin)};
}

Core::C2DPoint CParamLinearMeterGraphicsBase::GetBarOrigin() const
{
    const Core::C2DPoint c = ResolvedCenter();
    const Core::C2DPoint t = ResolvedThumbCenter();
    // Across the axis, the bar and the thumb are shifted so that their centres meet at the larger
    // of the two. With c.y = 4 and t.y = 10 the bar moves down by 6 and the thumb by 0.
    const int leading = GetOverhang().leading;
    if (m_bar.IsHorizontal())
        return Core::C2DPoint(leading, std::max(t.y, c.y) - c.y);
    return Core::C2DPoint(std::max(t.x, c.x) - c.x, leading);
}

Core::C2DPoint CParamLinearMeterGraphicsBase::GetThumbOrigin() const
{
    const Core::C2DPoint c = ResolvedCenter();
    const Core::C2DPoint t = ResolvedThumbCenter();
    const Core::C2DPoint bar = GetBarOrigin();
    const Core::C2DSize size = m_bar.GetSize();
    const int before = m_bar.GetMarginBefore();
    const int after = m_bar.GetMarginAfter();
    const float position = m_bar.GetPosition();
    if (m_bar.IsHorizontal()) {
        // The running area has one step fewer than it has pixels, and adding 0.5 rounds to the
        // nearest. A width of 100 with margins of 5 leaves steps 0 to 89; position 0.5 gives 44.5
        // + 0.5 = 45.
        const int along = static_cast<int>(static_cast<float>(size.width - after - before - 1) * position + 0.5f);
        return Core::C2DPoint(along - t.x + before + bar.x, std::max(t.y, c.y) - t.y);
    }
    // Position 1 is at the top, so the position is inverted and the margin after, not before, is
    // added below.
    const int along =
        static_cast<int>(static_cast<float>(size.height - before - after - 1) * (1.0f - position) + 0.5f);
    return Core::C2DPoint(std::max(t.x, c.x) - t.x, along - t.y + after + bar.y);
}

Core::C2DSize CParamLinearMeterGraphicsBase::GetNaturalSize() const
{
    const Core::C2DSize bar = m_bar.GetSize();
    const Core::C2DSize thumb = m_thumb.GetMaxImageSize();
    const Core::C2DPoint c = ResolvedCenter();
    const Core::C2DPoint t = ResolvedThumbCenter();
    const COverhang overhang = GetOverhang();
    // Across the axis, the largest extents on each side of the shared centre line add up. A bar 10
    // high with centre 4 and a thumb 21 high with hot spot 10 need max(6, 11) + max(4, 10) = 21.
    if (m_bar.IsHorizontal())
        return Core::C2DSize(bar.width + overhang.leading + overhang.trailing,
                             std::max(bar.height - c.y, thumb.height - t.y) + std::max(c.y, t.y));
    return Core::C2DSize(std::max(bar.width - c.x, thumb.width - t.x) + std::max(c.x, t.x),
                         bar.height + overhang.leading + overhang.trailing);
}

void CParamLinearMeterGraphicsBase::SetSize(const Core::C2DSize& size)
{
    C2DGraphicsBase::SetSize(size);
    // The overhang depends on the thumb and the margins but not on the bar's length, so it can be
    // taken before the bar is resized. A width of 120 with overhangs of 5 and 5 leaves 110; a size
    // too small leaves 0, not a negative length.
    const COverhang overhang = GetOverhang();
    const int along = std::max(0, (m_bar.IsHorizontal() ? size.width : size.height) - overhang.leading -
                                      overhang.trailing);
    const Core::C2DSize bar = m_bar.GetSize();
    m_bar.SetSize(m_bar.IsHorizontal() ? Core::C2DSize(along, bar.height) : Core::C2DSize(bar.width, along));
}

void CParamLinearMeterGraphicsBase::Draw(Graphics::IDrawSurface& surface)
{
    const Core::C2DPoint bar = GetBarOrigin();
    surface.GetTransform().Translate(bar.x, bar.y);
    m_bar.Draw(surface);
    // The thumb's origin already includes the bar's offset, so the bar's translation must be
    // undone first. The last translation likewise hands the transform back as it came.
    surface.GetTransform().Translate(-bar.x, -bar.y);
    const Core::C2DPoint thumb = GetThumbOrigin();
    surface.GetTransform().Translate(thumb.x, thumb.y);
    m_thumb.Draw(surface);
    surface.GetTransform().Translate(-thumb.x, -thumb.y);
}

bool CParamLinearMeterGraphicsBase::HitTest(const Core::C2DPoint& point)
{
    const Core::C2DPoint bar = GetBarOrigin();
    // Each part tests the point in its own coordinates, with the same origins as Draw.
    if (m_bar.HitTest(Core::C2DPoint(point.x - bar.x, point.y - bar.y)))
        return true;
    const Core::C2DPoint thumb = GetThumbOrigin();
    return m_thumb.HitTest(Core::C2DPoint(point.x - thumb.x, point.y - thumb.y));
}

// Pixels around the bar are left uncovered.
bool CParamLinearMeterGraphicsBase::IsTransparent() const
{
    const Core::C2DSize size = GetSize();
    const Core::C2DSize bar = m_bar.GetSize();
    return m_bar.IsTransparent() || size.width > bar.width || size.height > bar.height;
}

void CParamLinearMeterGraphicsBase::InvalidateThumb()
{
    // The largest picture's size covers the thumb whichever state is shown, so one rectangle
    // serves the old and the new picture.
    Invalidate(Core::C2DRectangle(GetThumbOrigin(), m_thumb.GetMaxImageSize()));
}

void CParamLinearMeterGraphicsBase::InvalidateBar()
{
    Invalidate(Core::C2DRectangle(GetBarOrigin(), m_bar.GetSize()));
}

void CParamLinearMeterGraphicsBase::UpdatePosition()
{
    // Must come before SetPosition: the thumb's old place is derived from the bar's position and
    // is lost once that changes.
    InvalidateThumb();
    m_bar.SetPosition(static_cast<float>(m_viewer.GetPosition()));
    m_bar.SetReversed(m_viewer.IsReversed());
    InvalidateThumb();
    InvalidateBar();
}

void CParamLinearMeterGraphicsBase::ShowImages(int index)
{
    m_bar.SetImageIndex(index);
    m_thumb.SetImageIndex(index);
    InvalidateThumb();
    InvalidateBar();
}

} // namespace Zorvik::DataModel::GUIWidgets
