/*
 * Wraps one double as an IConstant that can be cloned and serialized.
 */
#pragma once

#include "Zorvik/Math/IConstant.h"

namespace Zorvik::Math {

// A number as an object of its own.
class CConstant : public virtual IConstant {
public:
    static constexpr const char* ClassGUID = "{8794ACBA-1CC8-4ab8-902F-3A2C352E66CE}";

    explicit CConstant(double value = 0.0) : m_Value(value) {}

    // The number is held by value, so a clone made earlier keeps its old number when this one
    // changes.
    void SetValue(double value) { m_Value = value; }

    double GetValue() const override { return m_Value; }
    IConstant* Clone() const override;
    const char* GetTypeGUID() const override { return ClassGUID; }
    bool SerializeTo(Serialization::IWriteDataStream& stream) const override;
    bool DeSerializeFrom(const Serialization::IReadDataStream& stream) override;

private:
    double m_Value;
};

} // namespace Zorvik::Math
