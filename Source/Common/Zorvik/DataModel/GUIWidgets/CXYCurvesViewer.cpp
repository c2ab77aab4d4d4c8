/*
 * Hands both curve viewers to the graphics, which is therefore declared after them, and keeps the
 * graphics connected until the destructor runs.
 */
#include "Zorvik/DataModel/GUIWidgets/CXYCurvesViewer.h"

namespace Zorvik::DataModel::GUIWidgets {

CXYCurvesViewer::CXYCurvesViewer(Objects::IConstCaptureCurve* xCurve, Objects::IConstCaptureCurve* yCurve)
    : m_xViewer(xCurve), m_yViewer(yCurve), m_graphics(m_xViewer, m_yViewer)
{
    ConnectGraphics();
    SetMouseSensitive(false);
}

CXYCurvesViewer::~CXYCurvesViewer()
{
    DisconnectGraphics();
}

} // namespace Zorvik::DataModel::GUIWidgets
