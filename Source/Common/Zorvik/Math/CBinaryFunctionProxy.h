#pragma once

#include "Zorvik/Core/TOwnership.h"
#include "Zorvik/Math/IBinaryFunction.h"

namespace Zorvik::Math {

// Forwards every evaluation to a function that its owner can exchange through the holder.
class CBinaryFunctionProxy : public virtual IBinaryFunction {
public:
    static constexpr const char* ClassGUID = "{3F409A8F-20F5-4531-80DA-99441215C125}";

    // Without a function the proxy refers to the shared Average.
    explicit CBinaryFunctionProxy(const IBinaryFunction* function = nullptr, int owned = 0);
    CBinaryFunctionProxy(const CBinaryFunctionProxy&) = default;

    Core::TOwnershipWithClone<const IBinaryFunction>& GetHolder() { return m_Value; }

    double Evaluate(double x, double y) const override { return m_Value.Get()->Evaluate(x, y); }
    IBinaryFunction* Clone() const override { return new CBinaryFunctionProxy(*this); }
    const char* GetTypeGUID() const override { return ClassGUID; }
    bool SerializeTo(Serialization::IWriteDataStream& stream) const override;
    bool DeSerializeFrom(const Serialization::IReadDataStream& stream) override;

private:
    Core::TOwnershipWithClone<const IBinaryFunction> m_Value;
};

} // namespace Zorvik::Math
