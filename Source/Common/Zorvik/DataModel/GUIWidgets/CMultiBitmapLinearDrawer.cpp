/*
 * Paints a level bar by copying parts of two full-size pictures, unlit and lit, to matching
 * places. The setters only store a value and invalidate when it differs; Draw derives the split
 * between the two pictures afresh from position, margins and size. DrawZone does the copying for
 * each part and cuts it to the picture. The hit test makes its own, simpler split and does not use
 * the drawn zones.
 */
#include "Zorvik/DataModel/GUIWidgets/CMultiBitmapLinearDrawer.h"

#include <algorithm>

namespace Zorvik::DataModel::GUIWidgets {

namespace {

constexpr float kHitThreshold = 0.2f;

// Stores the value and tells whether it differed, so that repeating a setting causes no redraw.
template <class T>
bool Change(T& field, T value)
{
    if (field == value)
        return false;
    field = value;
    return true;
}

} // namespace

void CMultiBitmapLinearDrawer::SetPosition(float position)
{
    if (Change(m_position, position))
        Invalidate();
}

void CMultiBitmapLinearDrawer::SetImageIndex(int index)
{
    if (Change(m_imageIndex, index))
        Invalidate();
}

void CMultiBitmapLinearDrawer::SetReversed(bool reversed)
{
    if (Change(m_reversed, reversed))
        Invalidate();
}

void CMultiBitmapLinearDrawer::SetHorizontal(bool horizontal)
{
    if (Change(m_horizontal, horizontal))
        Invalidate();
}

void CMultiBitmapLinearDrawer::SetMarginBefore(int pixels)
{
    if (Change(m_marginBefore, pixels))
        Invalidate();
}

void CMultiBitmapLinearDrawer::SetMarginAfter(int pixels)
{
    if (Change(m_marginAfter, pixels))
        Invalidate();
}

bool CMultiBitmapLinearDrawer::SetOpacity(double opacity)
{
    if (Change(m_opacity, opacity))
        Invalidate();
    return true;
}

int CMultiBitmapLinearDrawer::GetRunningLength() const
{
    const Core::C2DSize size = GetSize();
    // Can be negative: a size of 20 with margins 15 and 10 gives -5. Draw raises that to 0 before
    // using it.
    return (m_horizontal ? size.width : size.height) - m_marginBefore - m_marginAfter;
}

Core::C2DSize CMultiBitmapLinearDrawer::GetMaxImageSize() const
{
    const Core::C2DSize unlit = m_unlitImages.GetLargestImageSize();
    const Core::C2DSize lit = m_litImages.GetLargestImageSize();
    return Core::C2DSize(std::max(unlit.width, lit.width), std::max(unlit.height, lit.height));
}

void CMultiBitmapLinearDrawer::UpdateSize()
{
    // Nothing in this class calls this when a catalog changes, so the owner calls it after filling
    // them. Pictures of 100 x 20 and 90 x 30 give a bar of 100 x 30.
    SetSize(GetMaxImageSize());
}

bool CMultiBitmapLinearDrawer::IsTransparent() const
{
    // Either picture may show, depending on position and reversal, so one transparent picture is
    // enough.
    return m_unlitImages.IsTransparent(m_imageIndex) || m_litImages.IsTransparent(m_imageIndex);
}

// Only what lies inside the picture is copied, each pixel to its own place in the bar: a part
// reaching outside the picture (a narrower lit picture, margins beyond the bar) draws nothing
// there.
void CMultiBitmapLinearDrawer::DrawZone(Graphics::IDrawSurface& surface, const Graphics::CImageCatalog& images,
                                        Core::C2DRectangle source, Core::C2DPoint destination) const
{
    // Zones of no size are usual here: a zero margin, or a running area wholly lit or unlit.
    if (source.width <= 0 || source.height <= 0)
        return;
    const Core::C2DRectangle inside = Core::C2DRectangle::Intersection(
        source, Core::C2DRectangle(Core::C2DPoint(), images.GetImageSize(m_imageIndex)));
    if (inside.width <= 0 || inside.height <= 0)
        return;
    // The destination moves by as much as was cut off at the left and top. A source starting at x
    // -5 and bound for x 5 is read from 0 and lands at 10.
    destination.x += inside.x - source.x;
    destination.y += inside.y - source.y;
    images.DrawPart(m_imageIndex, surface, inside, destination, m_opacity);
}

void CMultiBitmapLinearDrawer::Draw(Graphics::IDrawSurface& surface)
{
    const Graphics::CImageCatalog& unlit = m_reversed ? m_litImages : m_unlitImages;
    const Graphics::CImageCatalog& lit = m_reversed ? m_unlitImages : m_litImages;
    const Graphics::CImageCatalog& startZone = m_position != 0.0f ? lit : unlit;
    const Graphics::CImageCatalog& endZone = m_position == 1.0f ? lit : unlit;
    const Core::C2DSize size = GetSize();
    // Margins that fill the bar leave no running area: only the two zones are drawn.
    const int length = std::max(GetRunningLength(), 0);
    // Rounds to the nearest pixel: a length of 100 at position 0.256 gives 26. The clamp keeps a
    // position outside 0 to 1 from making either part negative.
    const int filled = std::clamp(static_cast<int>(static_cast<float>(length) * m_position + 0.5f), 0, length);
    const int empty = length - filled;
    const int before = m_marginBefore;
    const int after = m_marginAfter;

    // Rows count from the top, so the end zone comes first. With height 120, both margins 10 and
    // position 0.25, the unlit part covers rows 10 to 84, the lit part 85 to 109 and the start
    // zone 110 to 119.
    if (!m_horizontal) {
        DrawZone(surface, endZone, Core::C2DRectangle(0, 0, size.width, after), Core::C2DPoint(0, 0));
        DrawZone(surface, unlit, Core::C2DRectangle(0, after, size.width, empty), Core::C2DPoint(0, after));
        DrawZone(surface, lit, Core::C2DRectangle(0, after + empty, size.width, filled),
                 Core::C2DPoint(0, after + empty));
        DrawZone(surface, startZone, Core::C2DRectangle(0, size.height - before, size.width, before),
                 Core::C2DPoint(0, size.height - before));
        return;
    }
    DrawZone(surface, startZone, Core::C2DRectangle(0, 0, before, size.height), Core::C2DPoint(0, 0));
    // A lit picture narrower than the bar is read as if aligned to the bar's right edge.
    const int litShift = lit.GetImageSize(m_imageIndex).width - size.width;
    DrawZone(surface, lit, Core::C2DRectangle(before + litShift, 0, filled, size.height), Core::C2DPoint(before, 0));
    DrawZone(surface, unlit, Core::C2DRectangle(before + filled, 0, empty, size.height),
             Core::C2DPoint(before + filled, 0));
    DrawZone(surface, endZone, Core::C2DRectangle(size.width - after, 0, after, size.height),
             Core::C2DPoint(size.width - after, 0));
}

// A proportional split over the unlit picture's size, margins and reversal left aside.
bool CMultiBitmapLinearDrawer::HitTest(const Core::C2DPoint& point)
{
    const Core::C2DSize size = m_unlitImages.GetImageSize(m_imageIndex);
    // At position 0.25 and a length of 100, columns 0 to 24 belong to the lit picture when
    // horizontal, and rows from 75 down when vertical.
    const bool onLit =
        m_horizontal ? point.x < static_cast<int>(static_cast<float>(size.width) * m_position + 0.5f)
                     : point.y >= static_cast<int>(static_cast<float>(size.height) * (1.0f - m_position) + 0.5f);
    return (onLit ? m_litImages : m_unlitImages).HitTest(m_imageIndex, point, kHitThreshold, Core::C2DPoint());
}

} // namespace Zorvik::DataModel::GUIWidgets
