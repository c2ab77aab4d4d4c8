/*
 * Applies a one-variable function to the result of a two-variable one, so that the pair serves as
 * a single IBinaryFunction. The accessors hand out the holders themselves, so a part exchanged
 * through them takes effect at the next evaluation.
 */
#pragma once

#include "Zorvik/Core/TOwnership.h"
#include "Zorvik/Math/IBinaryFunction.h"
#include "Zorvik/Math/IFunction.h"

namespace Zorvik::Math {

// function(binaryFunction(x, y)): a function applied to a two-argument function.
class CBinaryFunctionComposition : public virtual IBinaryFunction {
public:
    static constexpr const char* ClassGUID = "{D9BEEC6F-C530-46c7-A19C-FF009E5E2C26}";

    // The shared Identity and Average, not owned.
    CBinaryFunctionComposition();
    // The one flag goes to both holders, so the parts are either both owned or both not. Neither
    // pointer is checked here or in Evaluate, so both must be non-null.
    CBinaryFunctionComposition(const IFunction* function, const IBinaryFunction* binaryFunction, int owned)
        : m_Function(function, owned), m_BinaryFunction(binaryFunction, owned)
    {
    }
    CBinaryFunctionComposition(const CBinaryFunctionComposition&) = default;

    Core::TOwnershipWithClone<const IFunction>& GetFunction() { return m_Function; }
    Core::TOwnershipWithClone<const IBinaryFunction>& GetBinaryFunction() { return m_BinaryFunction; }

    // The inner function runs first: if it gives 3 for (x, y), the result is function(3).
    double Evaluate(double x, double y) const override
    {
        return m_Function.Get()->Evaluate(m_BinaryFunction.Get()->Evaluate(x, y));
    }
    IBinaryFunction* Clone() const override { return new CBinaryFunctionComposition(*this); }
    const char* GetTypeGUID() const override { return ClassGUID; }
    bool SerializeTo(Serialization::IWriteDataStream& stream) const override;
    bool DeSerializeFrom(const Serialization::IReadDataStream& stream) override;

private:
    Core::TOwnershipWithClone<const IFunction> m_Function;
    Core::TOwnershipWithClone<const IBinaryFunction> m_BinaryFunction;
};

} // namespace Zorvik::Math
