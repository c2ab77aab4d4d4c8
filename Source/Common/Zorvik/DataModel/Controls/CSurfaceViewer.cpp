/*
 * Looks up a surface in normalised positions: x and y become parameter values, the surface's
 * function gives z, and the z axis turns that back into a position. The axis configs get their
 * descriptions from the connected object.
 */
#include "Zorvik/DataModel/Controls/CSurfaceViewer.h"

#include "Zorvik/Math/IBinaryFunction.h"

namespace Zorvik::DataModel::Controls {

CSurfaceViewer::CSurfaceViewer(Objects::IConstCaptureSurface* object)
{
    // Called here rather than in the base constructor, which could not yet reach this class's
    // ConnectAxes.
    SetCaptureObject(object);
}

CSurfaceViewer::~CSurfaceViewer()
{
    SetCaptureObject(nullptr);
}

void CSurfaceViewer::ConnectAxes(Objects::IConstCaptureSurface& object)
{
    m_xConfig.SetParamInfo(&object.GetInfo().GetXInfo());
    m_yConfig.SetParamInfo(&object.GetInfo().GetYInfo());
    m_zConfig.SetParamInfo(&object.GetInfo().GetZInfo());
}

void CSurfaceViewer::DisconnectAxes()
{
    m_xConfig.Disconnect();
    m_yConfig.Disconnect();
    m_zConfig.Disconnect();
}

double CSurfaceViewer::GetSurfacePosition(double xPosition, double yPosition, bool clamp) const
{
    const Objects::IConstCaptureSurface* object = GetCaptureObject();
    if (object == nullptr)
        return 0.0;
    // Only the resulting z position is subject to clamp; x and y are converted as given.
    const double z = object->GetValue().Evaluate(m_xConfig.PositionToValue(xPosition),
                                                 m_yConfig.PositionToValue(yPosition));
    return m_zConfig.ValueToPosition(z, clamp);
}

void CSurfaceViewer::ResetPositionsCount()
{
    m_xConfig.ResetPositionsCount();
    m_yConfig.ResetPositionsCount();
    m_zConfig.ResetPositionsCount();
}

} // namespace Zorvik::DataModel::Controls
