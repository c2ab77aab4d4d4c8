/*
 * Converts parameter values to positions and back along a straight line, quantising the value in
 * both directions. The factor for the way to a position is cached, so the constructor and both
 * bound setters have to refresh it.
 */
#include "Zorvik/DataModel/Objects/CLinearPositionMapper.h"

#include "Zorvik/DataModel/Objects/ParamValueFunctions.h"

#include <cmath>

namespace Zorvik::DataModel::Objects {

CLinearPositionMapper::CLinearPositionMapper(int type, double min, double max)
    : m_type(type), m_min(min), m_max(max)
{
    UpdateScale();
}

double CLinearPositionMapper::ValueToPosition(double value) const
{
    // With min 20 and max 120 the scale is 0.01, so a value quantised to 70 gives 0.5.
    return (QuantizeParamValue(value, m_min, m_max, m_type) - m_min) * m_scale;
}

double CLinearPositionMapper::PositionToValue(double position) const
{
    return QuantizeParamValue((m_max - m_min) * position + m_min, m_min, m_max, m_type);
}

IParamPositionMapper* CLinearPositionMapper::Clone() const
{
    return new CLinearPositionMapper(*this);
}

void CLinearPositionMapper::SetMin(double min)
{
    m_min = min;
    UpdateScale();
}

void CLinearPositionMapper::SetMax(double max)
{
    m_max = max;
    UpdateScale();
}

void CLinearPositionMapper::UpdateScale()
{
    const double range = m_max - m_min;
    m_scale = range != 0.0 && !std::isnan(range) ? 1.0 / range : 1.0;
}

} // namespace Zorvik::DataModel::Objects
