#pragma once

#include "Zorvik/Math/IFunction.h"

#include <atomic>

namespace AudioPluginTests {

// Marks the calling thread as the audio side, so that a curve freed there is counted.
inline thread_local bool tlsOnAudioSide = false;

struct CTrackedCurveCounts {
    std::atomic<int> created = 0;
    std::atomic<int> destroyed = 0;
    std::atomic<int> destroyedOnAudioSide = 0;
};

// The line x + offset, counting its copies and where they die.
class CTrackedCurve : public virtual Zorvik::Math::IFunction {
public:
    CTrackedCurve(CTrackedCurveCounts& counts, double offset) : m_counts(counts), m_offset(offset) { ++counts.created; }
    ~CTrackedCurve() override
    {
        ++m_counts.destroyed;
        if (tlsOnAudioSide)
            ++m_counts.destroyedOnAudioSide;
    }

    double Evaluate(double x) const override { return x + m_offset; }
    IFunction* Clone() const override { return new CTrackedCurve(m_counts, m_offset); }
    const char* GetTypeGUID() const override { return "{7A0C3E52-1B8D-4F0A-9E3B-2C51D7A4B6E1}"; }
    bool SerializeTo(Zorvik::Serialization::IWriteDataStream&) const override { return true; }
    bool DeSerializeFrom(const Zorvik::Serialization::IReadDataStream&) override { return true; }

private:
    CTrackedCurveCounts& m_counts;
    double m_offset;
};

} // namespace AudioPluginTests
