/*
 * Shows a read-only parameter as a film strip; the graphics are built on m_viewer for the
 * parameter and m_state for the image.
 */
#include "Zorvik/DataModel/GUIWidgets/CGUIImageParamMeter.h"

namespace Zorvik::DataModel::GUIWidgets {

CGUIImageParamMeter::CGUIImageParamMeter(Objects::IConstCaptureParam* param)
    : m_viewer(param), m_state(*this), m_graphics(m_viewer, m_state)
{
    ConnectGraphics();
    SetMouseSensitive(false);
}

CGUIImageParamMeter::~CGUIImageParamMeter()
{
    DisconnectGraphics();
}

} // namespace Zorvik::DataModel::GUIWidgets
