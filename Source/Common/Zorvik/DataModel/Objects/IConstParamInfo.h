#pragma once

#include "Zorvik/DataModel/IConstObjectInfo.h"

namespace Zorvik::DataModel::Objects {

class IParamValueToText;
class IParamPositionMapper;

// The description of a numeric parameter: type code (0 boolean, 1 integer, 2 real,
// 3 two-state, others real), range, default, unit, formatter and position mapper.
class IConstParamInfo : public virtual IConstObjectInfo {
public:
    static constexpr char InterfaceGUID[] = "{DFBF1DCC-A091-49ea-A2A0-6A347FDEB201}";
    static constexpr char TypeName[] = "IConstParamInfo";

    virtual int GetType() const = 0;
    // Null when the parameter has no unit.
    virtual const char* GetUnit() const = 0;
    virtual const IParamValueToText* GetValueToText() const = 0;
    virtual const IParamPositionMapper* GetPositionMapper() const = 0;
    virtual double GetMin() const = 0;
    virtual double GetDefaultValue() const = 0;
    virtual double GetMax() const = 0;
};

} // namespace Zorvik::DataModel::Objects
