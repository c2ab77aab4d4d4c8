#pragma once

#include "Zorvik/Audio/DSP/Functions/CMonoQuadFrequencyResponse.h"

namespace Zorvik::Audio::DSP::Functions {

// The linear magnitude of the first-order section's response; above half the sample rate,
// the value at half the sample rate.
class CMonoQuadGain : public CMonoQuadFrequencyResponse {
public:
    static constexpr char ClassGUID[] = "{6B11EF2E-A2FC-461f-8775-5CAA554B2F35}";

    double Evaluate(double frequency) const override;
    Math::IFunction* Clone() const override;
    const char* GetTypeGUID() const override { return ClassGUID; }
};

} // namespace Zorvik::Audio::DSP::Functions
