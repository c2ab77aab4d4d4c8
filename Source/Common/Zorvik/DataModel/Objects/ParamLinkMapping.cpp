/*
 * Carries a value from one parameter to another through a curve, and back. The way back undoes the
 * steps in opposite order: reversal comes after the curve going out, so it comes before the
 * inverse curve on return.
 */
#include "Zorvik/DataModel/Objects/ParamLinkMapping.h"

#include "Zorvik/DataModel/Objects/IConstParamInfo.h"
#include "Zorvik/Math/FunctionsLibrary.h"
#include "Zorvik/Math/IFunction.h"

namespace Zorvik::DataModel::Objects {

using Math::FunctionsLibrary::Denormalize;
using Math::FunctionsLibrary::Normalize;

double MapParamValue(double value, const IConstParamInfo& from, const IConstParamInfo& to, const Math::IFunction& curve,
                     bool normalized, bool reversed)
{
    if (normalized) {
        // With a linear curve, 2 in 0..10 becomes 0.2, reversed 0.8, and lands on 80 in 0..100.
        double shaped = curve.Evaluate(Normalize(value, from.GetMin(), from.GetMax()));
        if (reversed)
            shaped = 1.0 - shaped;
        return Denormalize(shaped, to.GetMin(), to.GetMax());
    }
    const double shaped = curve.Evaluate(value);
    // Reflection about the middle of the target range: in 10..20 a shaped 12 becomes 18.
    return reversed ? to.GetMax() + to.GetMin() - shaped : shaped;
}

double UnmapParamValue(double value, const IConstParamInfo& from, const IConstParamInfo& to,
                       const Math::IFunction& inverseCurve, bool normalized, bool reversed)
{
    if (normalized) {
        double shaped = Normalize(value, to.GetMin(), to.GetMax());
        if (reversed)
            shaped = 1.0 - shaped;
        return Denormalize(inverseCurve.Evaluate(shaped), from.GetMin(), from.GetMax());
    }
    return inverseCurve.Evaluate(reversed ? to.GetMax() + to.GetMin() - value : value);
}

double LimitToParamRange(double value, const IConstParamInfo& info)
{
    // If the bounds are crossed, the minimum wins because it is tested last; NaN passes both
    // tests.
    if (value > info.GetMax())
        value = info.GetMax();
    if (value < info.GetMin())
        value = info.GetMin();
    return value;
}

} // namespace Zorvik::DataModel::Objects
