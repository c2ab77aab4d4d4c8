#pragma once

namespace Zorvik::Math {
class IFunction;
}

namespace Zorvik::DataModel::Objects {

class IConstParamInfo;

// How the parameter links turn a value of one parameter into a value of another.
// Normalized: the value is brought into 0..1 in its own range, shaped by the curve, turned
// upside down when reversed and spread over the other range. Not normalized: the curve's
// value is used as it is, reflected within the other range when reversed.
double MapParamValue(double value, const IConstParamInfo& from, const IConstParamInfo& to, const Math::IFunction& curve,
                     bool normalized, bool reversed);

// The inverse of MapParamValue: given a value of "to" (mapped from "from" by the forward
// curve), the value of "from" it came from, through the curve's inverse.
double UnmapParamValue(double value, const IConstParamInfo& from, const IConstParamInfo& to,
                       const Math::IFunction& inverseCurve, bool normalized, bool reversed);

// Limits to the range, the upper bound applied first.
double LimitToParamRange(double value, const IConstParamInfo& info);

} // namespace Zorvik::DataModel::Objects
