/*
 * Feeds one argument to two functions and joins their results with a binary function. The three
 * pointers sit in the base class; Evaluate uses them without null tests, so they must be set
 * first.
 */
#include "Zorvik/Math/CFunctionsCombination.h"

#include "Zorvik/Math/TFunction.h"

namespace Zorvik::Math {

CFunctionsCombination::CFunctionsCombination()
    : TNFunctionsCombination<IFunction>(TFunction<&FunctionsLibrary::Identity>::GetInstance(),
                                        TFunction<&FunctionsLibrary::Identity>::GetInstance(),
                                        TBinaryFunction<&FunctionsLibrary::Average>::GetInstance(), 0)
{
}

double CFunctionsCombination::Evaluate(double x) const
{
    const double value1 = m_Func1->Evaluate(x);
    const double value2 = m_Func2->Evaluate(x);
    return m_CombineFunction->Evaluate(value1, value2);
}

IFunction* CFunctionsCombination::Clone() const
{
    return new CFunctionsCombination(*this);
}

IFunction* CFunctionsCombination::CreateDefaultFunction() const
{
    // A clone, so the caller gets an Identity apart from the shared instance.
    return TFunction<&FunctionsLibrary::Identity>::GetInstance()->Clone();
}

} // namespace Zorvik::Math
