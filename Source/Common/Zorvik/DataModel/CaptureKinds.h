#pragma once

#include "Zorvik/DataModel/Objects/IConstCurveInfo.h"
#include "Zorvik/DataModel/Objects/IConstCustomPropertyInfo.h"
#include "Zorvik/DataModel/Objects/IConstParamInfo.h"
#include "Zorvik/DataModel/Objects/IConstStringInfo.h"
#include "Zorvik/DataModel/Objects/IConstSurfaceInfo.h"

#include <cmath>
#include <cstring>

// The five kinds of capture objects: the value type of each description interface and the
// equality under which a new value counts as unchanged.
namespace Zorvik::DataModel {

namespace Objects {

// Equal when the two compare equal or are both NaN: a NaN held is replaced by the next number,
// and a NaN stored over a number is a change.
struct ParamFloatEquals {
    bool operator()(double held, double value) const
    {
        return held == value || (std::isnan(held) && std::isnan(value));
    }
};

// Byte by byte; two nulls are equal.
struct StringEquals {
    bool operator()(const char* held, const char* value) const
    {
        if (held == nullptr || value == nullptr)
            return held == value;
        return std::strcmp(held, value) == 0;
    }
};

// Functions are compared by identity: only the very object held is unchanged.
struct MathFunctionEquals {
    bool operator()(const Math::IFunction& held, const Math::IFunction& value) const { return &held == &value; }
};

struct MathBinaryFunctionEquals {
    bool operator()(const Math::IBinaryFunction& held, const Math::IBinaryFunction& value) const
    {
        return &held == &value;
    }
};

struct DynamicPropertyValueEquals {
    bool operator()(const IDynamicPropertyValue& held, const IDynamicPropertyValue& value) const
    {
        return held.IsSameType(value);
    }
};

} // namespace Objects

template <class IInfo>
struct TCaptureKind;

template <>
struct TCaptureKind<Objects::IConstParamInfo> {
    using Value = double;
    using Equals = Objects::ParamFloatEquals;
};

template <>
struct TCaptureKind<Objects::IConstStringInfo> {
    using Value = const char*;
    using Equals = Objects::StringEquals;
};

template <>
struct TCaptureKind<Objects::IConstCurveInfo> {
    using Value = const Math::IFunction&;
    using Equals = Objects::MathFunctionEquals;
};

template <>
struct TCaptureKind<Objects::IConstSurfaceInfo> {
    using Value = const Math::IBinaryFunction&;
    using Equals = Objects::MathBinaryFunctionEquals;
};

template <>
struct TCaptureKind<Objects::IConstCustomPropertyInfo> {
    using Value = const Objects::IDynamicPropertyValue&;
    using Equals = Objects::DynamicPropertyValueEquals;
};

} // namespace Zorvik::DataModel
