#pragma once

#include "Zorvik/Audio/DSP/Functions/CBiquadFrequencyResponse.h"

namespace Zorvik::Audio::DSP::Functions {

// The linear magnitude of the section's response; above half the sample rate, the value at half
// the sample rate.
class CBiquadGain : public CBiquadFrequencyResponse {
public:
    static constexpr char ClassGUID[] = "{F5A5C4CC-51D6-49ec-A269-A3B2B1E8037E}";

    double Evaluate(double frequency) const override;
    Math::IFunction* Clone() const override;
    const char* GetTypeGUID() const override { return ClassGUID; }
};

} // namespace Zorvik::Audio::DSP::Functions
