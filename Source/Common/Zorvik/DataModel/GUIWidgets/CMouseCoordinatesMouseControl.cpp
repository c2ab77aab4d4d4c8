/*
 * Turns mouse moves over an area into two parameter positions, after the base class has handled
 * the event.
 */
#include "Zorvik/DataModel/GUIWidgets/CMouseCoordinatesMouseControl.h"

namespace Zorvik::DataModel::GUIWidgets {

CMouseCoordinatesMouseControl::CMouseCoordinatesMouseControl(GUI::IMouseTarget* next,
                                                             const Graphics::IConst2DSize& size,
                                                             Controls::IParamControl& x, Controls::IParamControl& y)
    : CMouseTarget(next), m_size(size), m_x(x), m_y(y)
{
}

void CMouseCoordinatesMouseControl::OnMouseMove(const GUI::IMouseEvent& event)
{
    CMouseTarget::OnMouseMove(event);
    const Core::C2DSize size = m_size.GetSize();
    const Core::C2DPoint point = event.GetPosition();
    if (point.x < 0 || point.y < 0 || point.x >= size.width || point.y >= size.height)
        return;
    // Dividing by the width less 1 makes the last column exactly 1: at width 101, column 50 gives
    // 0.5 and column 100 gives 1. A width of 1 would divide by zero.
    if (size.width > 1)
        m_x.SetPosition(static_cast<double>(point.x) / (size.width - 1));
    if (size.height > 1)
        m_y.SetPosition(static_cast<double>(size.height - 1 - point.y) / (size.height - 1));
}

} // namespace Zorvik::DataModel::GUIWidgets
