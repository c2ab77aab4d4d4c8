/*
 * Applies a function to a constant, so that the pair is itself an IConstant. Nothing is cached:
 * the value is worked out at every call, and a part exchanged through the accessors shows in the
 * next result.
 */
#pragma once

#include "Zorvik/Core/TOwnership.h"
#include "Zorvik/Math/IConstant.h"
#include "Zorvik/Math/IFunction.h"

namespace Zorvik::Math {

// function(constFunction value): a function applied to a constant.
class CConstantComposition : public virtual IConstant {
public:
    static constexpr const char* ClassGUID = "{83F37E7C-0ABF-4083-9F35-DD6310CC0951}";

    // Owns a clone of Identity and a constant of value 0.
    CConstantComposition();
    // One flag sets the ownership of both parts. Both pointers must be non-null, since GetValue
    // uses them unchecked.
    CConstantComposition(const IFunction* function, const IConstant* constFunction, int owned)
        : m_Function(function, owned), m_ConstFunction(constFunction, owned)
    {
    }
    CConstantComposition(const CConstantComposition&) = default;

    Core::TOwnershipWithClone<const IFunction>& GetFunction() { return m_Function; }
    Core::TOwnershipWithClone<const IConstant>& GetConstFunction() { return m_ConstFunction; }

    // With a constant of 4, the result is function(4).
    double GetValue() const override { return m_Function.Get()->Evaluate(m_ConstFunction.Get()->GetValue()); }
    IConstant* Clone() const override { return new CConstantComposition(*this); }
    const char* GetTypeGUID() const override { return ClassGUID; }
    bool SerializeTo(Serialization::IWriteDataStream& stream) const override;
    bool DeSerializeFrom(const Serialization::IReadDataStream& stream) override;

private:
    Core::TOwnershipWithClone<const IFunction> m_Function;
    Core::TOwnershipWithClone<const IConstant> m_ConstFunction;
};

} // namespace Zorvik::Math
