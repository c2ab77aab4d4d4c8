#include "Zorvik/Graphics/CMultiImageDrawer.h"

namespace Zorvik::Graphics {

namespace {

constexpr float imageDrawerHitThreshold = 0.2f;

} // namespace

void CMultiImageDrawer::SetImageIndex(int index)
{
    if (index == m_imageIndex)
        return;
    m_imageIndex = index;
    Invalidate();
}

Core::C2DSize CMultiImageDrawer::GetMaxImageSize() const
{
    return m_images.GetLargestImageSize();
}

void CMultiImageDrawer::UpdateSize()
{
    SetSize(GetMaxImageSize());
}

void CMultiImageDrawer::Draw(IDrawSurface& surface)
{
    Core::C2DSize size = GetSize();
    m_images.DrawPart(m_imageIndex, surface, Core::C2DRectangle(0, 0, size.width, size.height), Core::C2DPoint(0, 0),
                      m_opacity);
}

bool CMultiImageDrawer::HitTest(const Core::C2DPoint& point)
{
    return m_images.HitTest(m_imageIndex, point, imageDrawerHitThreshold, Core::C2DPoint(0, 0));
}

bool CMultiImageDrawer::SetOpacity(double opacity)
{
    m_opacity = opacity;
    return true;
}

} // namespace Zorvik::Graphics
