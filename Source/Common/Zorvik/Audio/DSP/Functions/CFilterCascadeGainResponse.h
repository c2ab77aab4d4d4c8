#pragma once

#include "Zorvik/Audio/DSP/Functions/CBiquadGain.h"
#include "Zorvik/Audio/DSP/Functions/CMonoQuadGain.h"
#include "Zorvik/Core/CStepGrowthStrategy.h"
#include "Zorvik/Core/TDynamicVector.h"
#include "Zorvik/Core/TEqualOperatorCopier.h"

namespace Zorvik::Audio::DSP::Functions {

// The linear magnitude of a cascade of second-order sections, optionally after one
// first-order stage (odd-order filters). Each stage keeps its own sample period.
class CFilterCascadeGainResponse : public virtual Math::IFunction {
public:
    static constexpr char ClassGUID[] = "{72AD14F5-FAB4-49ca-ADF7-1D4E49DA19FF}";
    // More stages than any drawn filter has: a stored count beyond it is damage, not a filter.
    static constexpr int MaxStages = 1024;

    using Biquads = Core::TDynamicVector<CBiquadGain, Core::CStepGrowthStrategy, Core::TEqualOperatorCopier<CBiquadGain>>;

    CFilterCascadeGainResponse() = default;
    CFilterCascadeGainResponse(const CFilterCascadeGainResponse&) = default;

    int GetStagesCount() const { return m_biquads.GetCount(); }

    double Evaluate(double frequency) const override;
    Math::IFunction* Clone() const override;
    const char* GetTypeGUID() const override { return ClassGUID; }
    bool SerializeTo(Serialization::IWriteDataStream& stream) const override;
    bool DeSerializeFrom(const Serialization::IReadDataStream& stream) override;

private:
    Biquads m_biquads{0, Core::CStepGrowthStrategy(1)};
    bool m_useOddStage = false;
    CMonoQuadGain m_oddFilter;
};

} // namespace Zorvik::Audio::DSP::Functions
