/*
 * Evaluates two functions at the same point and passes both results to a third, in the order
 * func1, func2. Default members are the shared Average, used without ownership.
 */
#include "Zorvik/Math/CBinaryFunctionsCombination.h"

namespace Zorvik::Math {

namespace {

const IBinaryFunction* SharedAverage()
{
    return TBinaryFunction<&FunctionsLibrary::Average>::GetInstance();
}

} // namespace

CBinaryFunctionsCombination::CBinaryFunctionsCombination()
    : TNFunctionsCombination<IBinaryFunction>(SharedAverage(), SharedAverage(), SharedAverage(), 0)
{
}

double CBinaryFunctionsCombination::Evaluate(double x, double y) const
{
    const double value1 = m_Func1->Evaluate(x, y);
    const double value2 = m_Func2->Evaluate(x, y);
    return m_CombineFunction->Evaluate(value1, value2);
}

IBinaryFunction* CBinaryFunctionsCombination::Clone() const
{
    return new CBinaryFunctionsCombination(*this);
}

// Gives out a clone, unlike the constructor, which passes the shared instance with owned 0.
IBinaryFunction* CBinaryFunctionsCombination::CreateDefaultFunction() const
{
    return TBinaryFunction<&FunctionsLibrary::Average>::GetInstance()->Clone();
}

} // namespace Zorvik::Math
