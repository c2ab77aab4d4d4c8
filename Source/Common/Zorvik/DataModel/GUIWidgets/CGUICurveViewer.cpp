/*
 * Plots a curve viewer through graphics built on it, so the viewer is declared first and outlives
 * them.
 */
#include "Zorvik/DataModel/GUIWidgets/CGUICurveViewer.h"

namespace Zorvik::DataModel::GUIWidgets {

CGUICurveViewer::CGUICurveViewer(Objects::IConstCaptureCurve* curve) : m_viewer(curve), m_graphics(m_viewer)
{
    ConnectGraphics();
    SetMouseSensitive(false);
}

CGUICurveViewer::~CGUICurveViewer()
{
    DisconnectGraphics();
}

} // namespace Zorvik::DataModel::GUIWidgets
