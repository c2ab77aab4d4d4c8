#pragma once

#include "Zorvik/Core/TOwnership.h"
#include "Zorvik/Math/IFunction.h"

namespace Zorvik::Math {

// Forwards every evaluation to a function that its owner can exchange through the holder.
class CFunctionProxy : public virtual IFunction {
public:
    static constexpr const char* ClassGUID = "{709DCE8B-8C2B-44c4-AF00-EF02D7F53121}";

    // Without a function the proxy refers to the shared Identity.
    explicit CFunctionProxy(const IFunction* function = nullptr, int owned = 0);
    CFunctionProxy(const CFunctionProxy&) = default;

    Core::TOwnershipWithClone<const IFunction>& GetHolder() { return m_Value; }

    double Evaluate(double x) const override { return m_Value.Get()->Evaluate(x); }
    IFunction* Clone() const override { return new CFunctionProxy(*this); }
    const char* GetTypeGUID() const override { return ClassGUID; }
    bool SerializeTo(Serialization::IWriteDataStream& stream) const override;
    bool DeSerializeFrom(const Serialization::IReadDataStream& stream) override;

private:
    Core::TOwnershipWithClone<const IFunction> m_Value;
};

} // namespace Zorvik::Math
