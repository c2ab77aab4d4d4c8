#pragma once

#include "Zorvik/Core/TDynamicVector.h"
#include "Zorvik/Math/CSweptTimeline.h"
#include "Zorvik/Math/IBinaryFunction.h"
#include "Zorvik/Math/IFunction.h"

namespace Zorvik::Math {

// The recent history of a curve: timed curves in a ring, evaluated at (t, x) by interpolating
// in time between the stored curves' values at x. Time offsets as for CSweptValues. Every slot
// owns its curve or is empty; the default curve is owned and never null.
class CSweptCurvesFunction : public virtual IBinaryFunction {
public:
    static constexpr const char* ClassGUID = "{D4E5AB2C-72BD-446e-BC18-BA7745DCA94A}";
    using CCurves = Core::TDynamicVector<IFunction*>;

    // Empty, with a constant 0 as default curve.
    CSweptCurvesFunction();
    CSweptCurvesFunction(const CSweptCurvesFunction& other);
    CSweptCurvesFunction& operator=(const CSweptCurvesFunction&) = delete;
    ~CSweptCurvesFunction() override;

    // Starts an empty history in a ring of count slots rounded up to a power of two.
    void SetCapacity(unsigned count);
    // Stores a clone of curve. False, changing nothing, when the point is not later than the
    // newest one or the series was never sized.
    bool AddPoint(double time, const IFunction& curve);
    // Replaces the default curve by a clone of curve and returns that clone.
    const IFunction* SetDefaultValue(const IFunction& curve);
    void SetDuration(double seconds) { m_Timeline.SetDuration(seconds); }
    // Deletes every stored curve and leaves no slots.
    void Clear();

    const IFunction* GetDefaultValue() const { return m_DefaultValue; }
    const CSweptTimeline& GetTimeline() const { return m_Timeline; }
    const CCurves& GetCurves() const { return m_Curves; }

    double Evaluate(double t, double x) const override;
    IBinaryFunction* Clone() const override { return new CSweptCurvesFunction(*this); }
    const char* GetTypeGUID() const override { return ClassGUID; }
    bool SerializeTo(Serialization::IWriteDataStream& stream) const override;
    bool DeSerializeFrom(const Serialization::IReadDataStream& stream) override;

private:
    bool ReadCurves(const Serialization::IReadDataStream& stream);
    bool ReadDefaultValue(const Serialization::IReadDataStream& stream);
    void ResetDefaultValue();

    IFunction* m_DefaultValue;
    CCurves m_Curves;
    CSweptTimeline m_Timeline;
};

} // namespace Zorvik::Math
