/*
 * Passes the pointer's place to two parameter controls; the mouse control also takes m_graphics,
 * which is declared before it and so already built.
 */
#include "Zorvik/DataModel/GUIWidgets/CGUIParamMouseCoordinates.h"

namespace Zorvik::DataModel::GUIWidgets {

CGUIParamMouseCoordinates::CGUIParamMouseCoordinates(Objects::ICaptureParam* x, Objects::ICaptureParam* y)
    : m_x(x), m_y(y), m_mouseControl(CLightWidget::GetMouseHandler(), m_graphics, m_x, m_y)
{
    ConnectGraphics();
}

CGUIParamMouseCoordinates::~CGUIParamMouseCoordinates()
{
    DisconnectGraphics();
}

} // namespace Zorvik::DataModel::GUIWidgets
