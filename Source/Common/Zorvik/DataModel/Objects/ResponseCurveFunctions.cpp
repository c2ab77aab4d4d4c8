/*
 * Converts between parameter values and control positions within the range of a controller
 * setting, shaped by a numbered curve. Going to a position, the value and both setting bounds pass
 * through the parameter's own mapping, the value is rescaled between the bounds, limited and put
 * through the inverse curve. Going back, the forward curve comes first, then the spread between
 * the bounds and the mapping to a value. Both directions must use the same curve pair to undo each
 * other.
 */
#include "Zorvik/DataModel/Objects/ResponseCurveFunctions.h"

#include "Zorvik/Audio/Plugin/IMIDICCSetting.h"
#include "Zorvik/DataModel/Objects/IConstParamInfo.h"
#include "Zorvik/DataModel/Objects/IParamPositionMapper.h"
#include "Zorvik/Math/FunctionsLibrary.h"
#include "Zorvik/Math/TFunction.h"

#include <algorithm>

namespace Zorvik::DataModel::Objects {

namespace {

using namespace Math::FunctionsLibrary;
using Math::IFunction;
using Math::TFunction;

// Holds getters, so an instance is requested only when its curve is looked up. In the table,
// entries n and 12 - n are the same pair with its sides swapped: 4 is square root forward, 8 is
// square.
struct CurvePair {
    IFunction* (*forward)();
    IFunction* (*inverse)();
};

const CurvePair Linear = {&TFunction<&Identity>::GetInstance, &TFunction<&Identity>::GetInstance};

// Indexed by curve number.
const CurvePair Curves[] = {
    {&TFunction<&NormLog3>::GetInstance, &TFunction<&NormExp3>::GetInstance},
    {&TFunction<&NormLog2>::GetInstance, &TFunction<&NormExp2>::GetInstance},
    {&TFunction<&NormLog1>::GetInstance, &TFunction<&NormExp1>::GetInstance},
    Linear,
    {&TFunction<&SquareRoot>::GetInstance, &TFunction<&Square>::GetInstance},
    {&TFunction<&NormLog>::GetInstance, &TFunction<&NormExp>::GetInstance},
    Linear,
    {&TFunction<&NormExp>::GetInstance, &TFunction<&NormLog>::GetInstance},
    {&TFunction<&Square>::GetInstance, &TFunction<&SquareRoot>::GetInstance},
    Linear,
    {&TFunction<&NormExp1>::GetInstance, &TFunction<&NormLog1>::GetInstance},
    {&TFunction<&NormExp2>::GetInstance, &TFunction<&NormLog2>::GetInstance},
    {&TFunction<&NormExp3>::GetInstance, &TFunction<&NormLog3>::GetInstance},
};

// A description without a position mapper maps its range linearly.
double ParamValueToPosition(const IConstParamInfo& info, double value)
{
    const IParamPositionMapper* mapper = info.GetPositionMapper();
    return mapper != nullptr ? mapper->ValueToPosition(value) : Normalize(value, info.GetMin(), info.GetMax());
}

} // namespace

double ParamPositionToValue(const IConstParamInfo& info, double position)
{
    const IParamPositionMapper* mapper = info.GetPositionMapper();
    return mapper != nullptr ? mapper->PositionToValue(position) : Denormalize(position, info.GetMin(), info.GetMax());
}

void GetResponseCurveFunctions(unsigned int curve, IFunction*& forward, IFunction*& inverse)
{
    // The bounds check covers negative curve numbers too, since callers cast them to unsigned and
    // they become very large.
    const CurvePair& pair = curve < sizeof(Curves) / sizeof(Curves[0]) ? Curves[curve] : Linear;
    forward = pair.forward();
    inverse = pair.inverse();
}

double ValueToMappedPosition(const IConstParamInfo& info, const Audio::Plugin::IMIDICCSetting& setting, double value)
{
    // The bounds are mapped like the value, so the rescaling works on positions and stays right
    // with a mapper that is not linear.
    const double low = ParamValueToPosition(info, setting.GetMin());
    const double high = ParamValueToPosition(info, setting.GetMax());
    double position = ParamValueToPosition(info, value) - low;
    // Equal bounds would divide by zero; the bare difference is then limited instead. Bounds in
    // descending order turn both differences negative, so the position runs the other way.
    if (high != low)
        position /= high - low;
    // Limited before the curve, so that the inverse function is given nothing outside 0..1.
    position = std::clamp(position, 0.0, 1.0);
    IFunction* forward = nullptr;
    IFunction* inverse = nullptr;
    GetResponseCurveFunctions(static_cast<unsigned int>(setting.GetCurve()), forward, inverse);
    return inverse->Evaluate(position);
}

double MappedPositionToValue(const IConstParamInfo& info, const Audio::Plugin::IMIDICCSetting& setting,
                             double position)
{
    const double low = ParamValueToPosition(info, setting.GetMin());
    const double high = ParamValueToPosition(info, setting.GetMax());
    IFunction* forward = nullptr;
    IFunction* inverse = nullptr;
    GetResponseCurveFunctions(static_cast<unsigned int>(setting.GetCurve()), forward, inverse);
    // For a linear range of 0..10, a setting of 2..6 and curve 8, position 0.5 is squared to 0.25,
    // spread to 0.25 * 0.4 + 0.2 = 0.3, and gives 3.
    return ParamPositionToValue(info, forward->Evaluate(position) * (high - low) + low);
}

} // namespace Zorvik::DataModel::Objects
