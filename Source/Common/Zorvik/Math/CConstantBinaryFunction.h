/*
 * Lets a plain number stand where an IBinaryFunction is expected; both arguments are ignored.
 */
#pragma once

#include "Zorvik/Math/IBinaryFunction.h"

namespace Zorvik::Math {

// A function of two variables that gives the same number everywhere.
class CConstantBinaryFunction : public virtual IBinaryFunction {
public:
    static constexpr const char* ClassGUID = "{D21815E0-885C-4996-B493-90E08E953055}";

    explicit CConstantBinaryFunction(double value = 0.0) : m_Value(value) {}

    // Later evaluations give the new number, while clones made earlier keep theirs, since the
    // number is held by value.
    void SetValue(double value) { m_Value = value; }

    double Evaluate(double, double) const override { return m_Value; }
    IBinaryFunction* Clone() const override;
    const char* GetTypeGUID() const override { return ClassGUID; }
    bool SerializeTo(Serialization::IWriteDataStream& stream) const override;
    bool DeSerializeFrom(const Serialization::IReadDataStream& stream) override;

private:
    double m_Value;
};

} // namespace Zorvik::Math
