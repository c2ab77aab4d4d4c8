/*
 * One constructor flag picks both the axis configuration and the direction of the ruler graphics,
 * so the two agree from the start.
 */
#include "Zorvik/DataModel/GUIWidgets/CGUICurveRulers.h"

namespace Zorvik::DataModel::GUIWidgets {

CGUICurveRuler::CGUICurveRuler(Objects::IConstCaptureCurve* curve, bool yAxis)
    : m_viewer(curve), m_graphics(yAxis ? m_viewer.GetYConfig() : m_viewer.GetXConfig())
{
    m_graphics.SetVertical(yAxis);
    ConnectGraphics();
    SetMouseSensitive(false);
}

CGUICurveRuler::~CGUICurveRuler()
{
    DisconnectGraphics();
}

} // namespace Zorvik::DataModel::GUIWidgets
