#pragma once

#include "Zorvik/Math/CSweptTimeline.h"
#include "Zorvik/Math/IFunction.h"

namespace Zorvik::Math {

// The recent history of a number as timed points in a ring, read back as a function of the
// time offset in seconds from the newest point: 0 and later give the newest value, earlier
// offsets interpolate between points, offsets before the oldest point give the default.
class CSweptValues : public virtual IFunction {
public:
    static constexpr const char* ClassGUID = "{852FDB81-5DDA-4440-9598-AF98A8CFBC3D}";

    CSweptValues() = default;
    CSweptValues(const CSweptValues&) = default;

    // Starts an empty history in a ring of count slots rounded up to a power of two.
    void SetCapacity(unsigned count);
    // False, changing nothing, when the point is not later than the newest one or the series
    // was never sized.
    bool AddPoint(double time, double value);
    void SetDefaultValue(double value) { m_DefaultValue = value; }
    void SetDuration(double seconds) { m_Timeline.SetDuration(seconds); }

    double GetDefaultValue() const { return m_DefaultValue; }
    const CSweptTimeline& GetTimeline() const { return m_Timeline; }
    const CSweptTimeline::CDoubles& GetValues() const { return m_Values; }

    double Evaluate(double t) const override;
    IFunction* Clone() const override { return new CSweptValues(*this); }
    const char* GetTypeGUID() const override { return ClassGUID; }
    bool SerializeTo(Serialization::IWriteDataStream& stream) const override;
    bool DeSerializeFrom(const Serialization::IReadDataStream& stream) override;

private:
    double m_DefaultValue = 0.0;
    CSweptTimeline::CDoubles m_Values;
    CSweptTimeline m_Timeline;
};

} // namespace Zorvik::Math
