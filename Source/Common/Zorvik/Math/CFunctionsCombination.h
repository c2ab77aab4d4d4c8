/*
 * Joins two one-variable functions into one that can itself be used wherever an IFunction is
 * expected. Storage of the parts is left to the base class, while this class adds evaluation,
 * cloning and the default part.
 */
#pragma once

#include "Zorvik/Math/IFunction.h"
#include "Zorvik/Math/TNFunctionsCombination.h"

namespace Zorvik::Math {

// combine(func1(x), func2(x)).
class CFunctionsCombination : public TNFunctionsCombination<IFunction> {
public:
    static constexpr const char* ClassGUID = "{FA439331-DF20-4e00-8922-1FEEE83F9B39}";

    // The shared Identity twice and the shared Average, not owned.
    CFunctionsCombination();
    // The single owned flag is handed on for all three functions together.
    CFunctionsCombination(const IFunction* func1, const IFunction* func2, const IBinaryFunction* combineFunction,
                          int owned)
        : TNFunctionsCombination<IFunction>(func1, func2, combineFunction, owned)
    {
    }
    CFunctionsCombination(const CFunctionsCombination&) = default;

    double Evaluate(double x) const override;
    IFunction* Clone() const override;
    const char* GetTypeGUID() const override { return ClassGUID; }
    IFunction* CreateDefaultFunction() const override;
};

} // namespace Zorvik::Math
