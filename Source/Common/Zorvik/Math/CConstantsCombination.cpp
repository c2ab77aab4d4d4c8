#include "Zorvik/Math/CConstantsCombination.h"

#include "Zorvik/Math/CConstant.h"

namespace Zorvik::Math {

namespace {

// The members of a combination made without members: process-wide, never changed (a
// combination only reads into members it owns) and never deleted.
const IConstant* SharedZero()
{
    static const CConstant zero(0.0);
    return &zero;
}

} // namespace

CConstantsCombination::CConstantsCombination()
    : TNFunctionsCombination<IConstant>(SharedZero(), SharedZero(),
                                        TBinaryFunction<&FunctionsLibrary::Average>::GetInstance(), 0)
{
}

double CConstantsCombination::GetValue() const
{
    const double value1 = m_Func1->GetValue();
    const double value2 = m_Func2->GetValue();
    return m_CombineFunction->Evaluate(value1, value2);
}

IConstant* CConstantsCombination::Clone() const
{
    return new CConstantsCombination(*this);
}

IConstant* CConstantsCombination::CreateDefaultFunction() const
{
    return new CConstant(0.0);
}

} // namespace Zorvik::Math
