#pragma once

#include "Zorvik/Math/IFunction.h"

namespace Zorvik::Math::Testing {

// x + offset, counting its deletions (clones share the counter) so that tests see which
// members an owner deletes.
class CTrackedFunction : public virtual IFunction {
public:
    CTrackedFunction(int& deletions, double offset = 0.0) : m_Deletions(deletions), m_Offset(offset) {}
    ~CTrackedFunction() override { ++m_Deletions; }

    double Evaluate(double x) const override { return x + m_Offset; }
    IFunction* Clone() const override { return new CTrackedFunction(m_Deletions, m_Offset); }
    const char* GetTypeGUID() const override { return "{00000000-0000-0000-0000-000000000001}"; }
    bool SerializeTo(Serialization::IWriteDataStream&) const override { return true; }
    bool DeSerializeFrom(const Serialization::IReadDataStream&) override { return true; }

private:
    int& m_Deletions;
    double m_Offset;
};

} // namespace Zorvik::Math::Testing
