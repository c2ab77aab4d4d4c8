#include "Zorvik/Graphics/CMultiFilmStripDrawer.h"

namespace Zorvik::Graphics {

namespace {

constexpr float filmStripHitThreshold = 0.2f;

} // namespace

void CMultiFilmStripDrawer::SetImageIndex(int index)
{
    if (index == m_imageIndex)
        return;
    int old = m_imageIndex;
    m_imageIndex = index;
    if (!m_images.IsSameImage(index, old))
        Invalidate();
}

void CMultiFilmStripDrawer::SetFrameIndex(int index)
{
    if (index == m_frameIndex)
        return;
    m_frameIndex = index;
    Invalidate();
}

void CMultiFilmStripDrawer::UpdateSize()
{
    Core::C2DSize size = m_images.GetLargestImageSize();
    if (m_vertical)
        size.height /= FrameCount();
    else
        size.width /= FrameCount();
    SetSize(size);
}

void CMultiFilmStripDrawer::Draw(IDrawSurface& surface)
{
    Core::C2DSize size = GetSize();
    Core::C2DSize image = m_images.GetImageSize(m_imageIndex);
    CDrawRectangle source(0, 0, size.width, size.height);
    if (m_vertical)
        source.y = static_cast<double>(m_frameIndex) * image.height / FrameCount();
    else
        source.x = static_cast<double>(m_frameIndex) * image.width / FrameCount();
    m_images.DrawPart(m_imageIndex, surface, source, 0, 0, m_opacity);
}

bool CMultiFilmStripDrawer::HitTest(const Core::C2DPoint& point)
{
    Core::C2DSize size = GetSize();
    if (point.x < 0 || point.y < 0 || point.x >= size.width || point.y >= size.height)
        return false;
    Core::C2DSize image = m_images.GetImageSize(m_imageIndex);
    Core::C2DPoint shifted = point;
    if (m_vertical)
        shifted.y += m_frameIndex * image.height / FrameCount();
    else
        shifted.x += m_frameIndex * image.width / FrameCount();
    return m_images.HitTest(m_imageIndex, shifted, filmStripHitThreshold, Core::C2DPoint(0, 0));
}

bool CMultiFilmStripDrawer::SetOpacity(double opacity)
{
    m_opacity = opacity;
    return true;
}

} // namespace Zorvik::Graphics
