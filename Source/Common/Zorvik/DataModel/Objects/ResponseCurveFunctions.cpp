#include "Zorvik/DataModel/Objects/ResponseCurveFunctions.h"

#include "Zorvik/Math/TFunction.h"

namespace Zorvik::DataModel::Objects {

namespace {

using namespace Math::FunctionsLibrary;
using Math::IFunction;
using Math::TFunction;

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

} // namespace

void GetResponseCurveFunctions(unsigned int curve, IFunction*& forward, IFunction*& inverse)
{
    const CurvePair& pair = curve < sizeof(Curves) / sizeof(Curves[0]) ? Curves[curve] : Linear;
    forward = pair.forward();
    inverse = pair.inverse();
}

} // namespace Zorvik::DataModel::Objects
