#pragma once

#include "Zorvik/Audio/DSP/Functions/CBiquadFrequencyResponse.h"

namespace Zorvik::Audio::DSP::Functions {

// The phase of the section's response in turns, 0 above half the sample rate. Its denominator
// adds the output coefficients where the gain subtracts them: skins and scripts pick their
// sign convention against both curves as they are, so the two agree only when d1 = d2 = 0.
class CBiquadPhaseShift : public CBiquadFrequencyResponse {
public:
    static constexpr char ClassGUID[] = "{EAC674E4-4C25-46bd-8D83-F9BB83604BA7}";

    double Evaluate(double frequency) const override;
    Math::IFunction* Clone() const override;
    const char* GetTypeGUID() const override { return ClassGUID; }
};

} // namespace Zorvik::Audio::DSP::Functions
