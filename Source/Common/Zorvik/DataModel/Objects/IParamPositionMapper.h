#pragma once

namespace Zorvik::DataModel::Objects {

// Maps a parameter value to a control position (0 to 1 over the range) and back.
class IParamPositionMapper {
public:
    virtual double ValueToPosition(double value) const = 0;
    virtual double PositionToValue(double position) const = 0;
    virtual IParamPositionMapper* Clone() const = 0;
    virtual ~IParamPositionMapper() = default;
};

} // namespace Zorvik::DataModel::Objects
