#pragma once

#include "Zorvik/Audio/DSP/Functions/CMonoQuadFrequencyResponse.h"

namespace Zorvik::Audio::DSP::Functions {

// The phase of the first-order section's response in turns, 0 above half the sample rate.
// Like the second-order phase, it adds the output coefficient where the gain subtracts it.
class CMonoQuadPhaseShift : public CMonoQuadFrequencyResponse {
public:
    static constexpr char ClassGUID[] = "{48B0C70A-D795-4688-B588-A030C7283963}";

    double Evaluate(double frequency) const override;
    Math::IFunction* Clone() const override;
    const char* GetTypeGUID() const override { return ClassGUID; }
};

} // namespace Zorvik::Audio::DSP::Functions
