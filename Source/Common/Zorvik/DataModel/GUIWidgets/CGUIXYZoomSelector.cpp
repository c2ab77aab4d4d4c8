/*
 * Assembles the zoom pad and ties the graphics connection to its lifetime.
 */
#include "Zorvik/DataModel/GUIWidgets/CGUIXYZoomSelector.h"

namespace Zorvik::DataModel::GUIWidgets {

// The base's mouse handler is named explicitly as the next target: the override returns
// m_mouseControl itself, which would then be chained to itself.
CGUIXYZoomSelector::CGUIXYZoomSelector(Objects::ICaptureParam* x, Objects::ICaptureParam* y,
                                       Objects::ICaptureParam* xZoom, Objects::ICaptureParam* xOffset,
                                       Objects::ICaptureParam* yZoom, Objects::ICaptureParam* yOffset)
    : m_x(x), m_y(y), m_xZoom(xZoom), m_yZoom(yZoom), m_xOffset(xOffset), m_yOffset(yOffset),
      m_mouseControl(CLightWidget::GetMouseHandler(), *this)
{
    ConnectGraphics();
}

CGUIXYZoomSelector::~CGUIXYZoomSelector()
{
    DisconnectGraphics();
}

} // namespace Zorvik::DataModel::GUIWidgets
