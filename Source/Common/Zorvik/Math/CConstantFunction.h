/*
 * Lets a plain number stand where an IFunction is expected; the argument is ignored.
 */
#pragma once

#include "Zorvik/Math/IFunction.h"

namespace Zorvik::Math {

// A function of one variable that gives the same number everywhere.
class CConstantFunction : public virtual IFunction {
public:
    static constexpr const char* ClassGUID = "{72E2E475-5248-41cb-BBE2-9E1F1E4BAF30}";

    explicit CConstantFunction(double value = 0.0) : m_Value(value) {}

    // Takes effect at the next evaluation; clones made earlier keep their number, since it is held
    // by value.
    void SetValue(double value) { m_Value = value; }

    double Evaluate(double) const override { return m_Value; }
    IFunction* Clone() const override;
    const char* GetTypeGUID() const override { return ClassGUID; }
    bool SerializeTo(Serialization::IWriteDataStream& stream) const override;
    bool DeSerializeFrom(const Serialization::IReadDataStream& stream) override;

private:
    double m_Value;
};

} // namespace Zorvik::Math
