#pragma once

#include "Zorvik/Math/CBinaryFunctionComposition.h"
#include "Zorvik/Math/CBinaryFunctionsCombination.h"
#include "Zorvik/Math/CConstant.h"
#include "Zorvik/Math/CConstantBinaryFunction.h"
#include "Zorvik/Math/CConstantComposition.h"
#include "Zorvik/Math/CConstantFunction.h"
#include "Zorvik/Math/CConstantsCombination.h"
#include "Zorvik/Math/CFunctionsCombination.h"
#include "Zorvik/Math/CFunctionsComposition.h"

namespace Zorvik::Math {

// What a formula of kind T (IConstant, IFunction or IBinaryFunction) is built from: Leaf holds
// a number (and a numeric parameter), Combination joins two sub-formulas with a two-argument
// function, Compose applies a one-argument function to a sub-formula. The results own their
// parts.
template <class T>
struct TFormulaKind;

template <>
struct TFormulaKind<IConstant> {
    using Leaf = CConstant;
    using Combination = CConstantsCombination;
    static IConstant* Compose(const IFunction* function, IConstant* operand)
    {
        return new CConstantComposition(function, operand, 1);
    }
};

template <>
struct TFormulaKind<IFunction> {
    using Leaf = CConstantFunction;
    using Combination = CFunctionsCombination;
    // The operand is applied first.
    static IFunction* Compose(const IFunction* function, IFunction* operand)
    {
        auto* composition = new CFunctionsComposition(2, 1);
        composition->SetFunction(0, operand);
        composition->SetFunction(1, function);
        return composition;
    }
};

template <>
struct TFormulaKind<IBinaryFunction> {
    using Leaf = CConstantBinaryFunction;
    using Combination = CBinaryFunctionsCombination;
    static IBinaryFunction* Compose(const IFunction* function, IBinaryFunction* operand)
    {
        return new CBinaryFunctionComposition(function, operand, 1);
    }
};

} // namespace Zorvik::Math
