#include "Zorvik/Graphics/C2DGraphicsBase.h"

namespace Zorvik::Graphics {

void C2DGraphicsBase::SetSize(const Core::C2DSize& size)
{
    if (size == m_size)
        return;
    m_size = Core::C2DSize(size.width < 0 ? 0 : size.width, size.height < 0 ? 0 : size.height);
    m_sizeChangedEvent.Notify();
}

void C2DGraphicsBase::Invalidate()
{
    Core::C2DSize size = GetSize();
    m_invalidateRectEvent.Notify(Core::C2DRectangle(0, 0, size.width, size.height));
}

bool C2DEmptyGraphics::HitTest(const Core::C2DPoint& point)
{
    Core::C2DSize size = GetSize();
    return m_mouseSensitive && point.x >= 0 && point.y >= 0 && point.x < size.width && point.y < size.height;
}

} // namespace Zorvik::Graphics
