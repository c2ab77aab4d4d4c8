#include "Zorvik/DataModel/Objects/ResponseCurveFunctions.h"
#include "Zorvik/Math/TFunction.h"

#include <gtest/gtest.h>

#include <climits>

using namespace Zorvik::Math::FunctionsLibrary;
using Zorvik::DataModel::Objects::GetResponseCurveFunctions;
using Zorvik::Math::IFunction;
using Zorvik::Math::TFunction;

TEST(ResponseCurveFunctions, PairOfEachNumber)
{
    struct Row {
        unsigned int curve;
        IFunction* forward;
        IFunction* inverse;
    };
    IFunction* identity = TFunction<&Identity>::GetInstance();
    const Row rows[] = {
        {0, TFunction<&NormLog3>::GetInstance(), TFunction<&NormExp3>::GetInstance()},
        {1, TFunction<&NormLog2>::GetInstance(), TFunction<&NormExp2>::GetInstance()},
        {2, TFunction<&NormLog1>::GetInstance(), TFunction<&NormExp1>::GetInstance()},
        {3, identity, identity},
        {4, TFunction<&SquareRoot>::GetInstance(), TFunction<&Square>::GetInstance()},
        {5, TFunction<&NormLog>::GetInstance(), TFunction<&NormExp>::GetInstance()},
        {6, identity, identity},
        {7, TFunction<&NormExp>::GetInstance(), TFunction<&NormLog>::GetInstance()},
        {8, TFunction<&Square>::GetInstance(), TFunction<&SquareRoot>::GetInstance()},
        {9, identity, identity},
        {10, TFunction<&NormExp1>::GetInstance(), TFunction<&NormLog1>::GetInstance()},
        {11, TFunction<&NormExp2>::GetInstance(), TFunction<&NormLog2>::GetInstance()},
        {12, TFunction<&NormExp3>::GetInstance(), TFunction<&NormLog3>::GetInstance()},
        {13, identity, identity},
        {UINT_MAX, identity, identity},
    };
    for (const Row& row : rows) {
        IFunction* forward = nullptr;
        IFunction* inverse = nullptr;
        GetResponseCurveFunctions(row.curve, forward, inverse);
        EXPECT_EQ(forward, row.forward) << "curve " << row.curve;
        EXPECT_EQ(inverse, row.inverse) << "curve " << row.curve;
    }
}
