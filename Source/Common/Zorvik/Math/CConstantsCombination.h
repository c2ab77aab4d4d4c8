/*
 * Joins two constants into one through a function of two variables. The value is not stored but
 * worked out from the members at each call.
 */
#pragma once

#include "Zorvik/Math/IConstant.h"
#include "Zorvik/Math/TNFunctionsCombination.h"

namespace Zorvik::Math {

// combine(func1 value, func2 value).
class CConstantsCombination : public TNFunctionsCombination<IConstant> {
public:
    static constexpr const char* ClassGUID = "{5145420A-1DCF-449e-8AC4-0006CF96D0F2}";

    // Two shared constants of value 0 and the shared Average, not owned.
    CConstantsCombination();
    // The one owned flag covers both constants and the combining function.
    CConstantsCombination(const IConstant* func1, const IConstant* func2, const IBinaryFunction* combineFunction,
                          int owned)
        : TNFunctionsCombination<IConstant>(func1, func2, combineFunction, owned)
    {
    }
    CConstantsCombination(const CConstantsCombination&) = default;

    // With constants 2 and 6, the result is combine(2, 6), in that order.
    double GetValue() const override;
    IConstant* Clone() const override;
    const char* GetTypeGUID() const override { return ClassGUID; }
    // Returns a new constant of value 0, not the shared zero that the default constructor uses.
    IConstant* CreateDefaultFunction() const override;
};

} // namespace Zorvik::Math
