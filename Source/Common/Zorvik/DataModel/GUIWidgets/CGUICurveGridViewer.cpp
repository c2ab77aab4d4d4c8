/*
 * Builds the grid graphics on the two axis configurations of its own curve viewer, which is
 * therefore declared before them.
 */
#include "Zorvik/DataModel/GUIWidgets/CGUICurveGridViewer.h"

namespace Zorvik::DataModel::GUIWidgets {

CGUICurveGridViewer::CGUICurveGridViewer(Objects::IConstCaptureCurve* curve)
    : m_viewer(curve), m_graphics(m_viewer.GetXConfig(), m_viewer.GetYConfig())
{
    ConnectGraphics();
    SetMouseSensitive(false);
}

CGUICurveGridViewer::~CGUICurveGridViewer()
{
    DisconnectGraphics();
}

} // namespace Zorvik::DataModel::GUIWidgets
