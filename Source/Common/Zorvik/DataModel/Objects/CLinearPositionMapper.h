#pragma once

#include "Zorvik/DataModel/Objects/IParamPositionMapper.h"

namespace Zorvik::DataModel::Objects {

// Maps the range linearly onto 0 to 1 after quantising the value by type. Neither direction
// clamps: values outside the range give positions outside 0 to 1.
class CLinearPositionMapper : public virtual IParamPositionMapper {
public:
    CLinearPositionMapper(int type, double min, double max);

    double ValueToPosition(double value) const override;
    double PositionToValue(double position) const override;
    IParamPositionMapper* Clone() const override;

    void SetType(int type) { m_type = type; }
    void SetMin(double min);
    void SetMax(double max);

    int GetType() const { return m_type; }
    double GetMin() const { return m_min; }
    double GetMax() const { return m_max; }
    // 1 / (max - min), or 1 when the range is empty or not a number.
    double GetScale() const { return m_scale; }

private:
    void UpdateScale();

    int m_type;
    double m_min;
    double m_max;
    double m_scale = 1.0;
};

} // namespace Zorvik::DataModel::Objects
