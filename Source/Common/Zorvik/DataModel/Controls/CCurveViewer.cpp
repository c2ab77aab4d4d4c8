/*
 * Shows a curve through two axis mappings, one for x and one for y, each taking its parameter
 * description from the curve's info.
 */
#include "Zorvik/DataModel/Controls/CCurveViewer.h"

#include "Zorvik/Math/IFunction.h"

namespace Zorvik::DataModel::Controls {

CCurveViewer::CCurveViewer(Objects::IConstCaptureCurve* object)
{
    SetCaptureObject(object);
}

CCurveViewer::~CCurveViewer()
{
    SetCaptureObject(nullptr);
}

void CCurveViewer::ConnectAxes(Objects::IConstCaptureCurve& object)
{
    m_xConfig.SetParamInfo(&object.GetInfo().GetXInfo());
    m_yConfig.SetParamInfo(&object.GetInfo().GetYInfo());
    // Comes after both axes are set, so listeners to this notification do not combine a new x
    // mapping with the old y one.
    m_changed.Notify();
}

void CCurveViewer::DisconnectAxes()
{
    m_xConfig.Disconnect();
    m_yConfig.Disconnect();
}

void CCurveViewer::SetVertical(bool vertical)
{
    if (vertical == m_vertical)
        return;
    m_vertical = vertical;
    m_configChanged.Notify();
    m_changed.Notify();
}

double CCurveViewer::GetCurvePosition(double xPosition, bool clamp) const
{
    const Objects::IConstCaptureCurve* object = GetCaptureObject();
    if (object == nullptr)
        return 0.0;
    // Position to x value, x to y through the curve, then y back to a position. The clamp flag
    // applies to the resulting y position only.
    const double y = object->GetValue().Evaluate(m_xConfig.PositionToValue(xPosition));
    return m_yConfig.ValueToPosition(y, clamp);
}

void CCurveViewer::ResetPositionsCount()
{
    m_xConfig.ResetPositionsCount();
    m_yConfig.ResetPositionsCount();
}

} // namespace Zorvik::DataModel::Controls
