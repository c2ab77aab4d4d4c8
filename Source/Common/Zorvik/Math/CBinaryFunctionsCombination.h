/*
 * Joins two functions of the same two variables through a third one. The template base holds the
 * three members, and this class adds what depends on the argument count, the cloning and the
 * default function.
 */
#pragma once

#include "Zorvik/Math/IBinaryFunction.h"
#include "Zorvik/Math/TNFunctionsCombination.h"

namespace Zorvik::Math {

// combine(func1(x, y), func2(x, y)).
class CBinaryFunctionsCombination : public TNFunctionsCombination<IBinaryFunction> {
public:
    static constexpr const char* ClassGUID = "{A8FBFEF4-0FFE-41a6-83AC-D8B94B84AABF}";

    // The shared Average twice and the shared Average, not owned.
    CBinaryFunctionsCombination();
    // The one owned flag covers func1, func2 and combineFunction together.
    CBinaryFunctionsCombination(const IBinaryFunction* func1, const IBinaryFunction* func2,
                                const IBinaryFunction* combineFunction,
                                int owned)
        : TNFunctionsCombination<IBinaryFunction>(func1, func2, combineFunction, owned)
    {
    }
    CBinaryFunctionsCombination(const CBinaryFunctionsCombination&) = default;

    // If func1 gives 2 and func2 gives 6 at (x, y), the result is combine(2, 6).
    double Evaluate(double x, double y) const override;
    IBinaryFunction* Clone() const override;
    const char* GetTypeGUID() const override { return ClassGUID; }
    IBinaryFunction* CreateDefaultFunction() const override;
};

} // namespace Zorvik::Math
