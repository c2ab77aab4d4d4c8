/*
 * Computes the phase of a second-order section as the angle of its numerator minus the angle of
 * its denominator, both taken by PhaseTurns.
 */
#include "Zorvik/Audio/DSP/Functions/CBiquadPhaseShift.h"

#include "Zorvik/Audio/DSP/Functions/PhaseTurns.h"
#include "Zorvik/Runtime/TStaticFactory.h"

#include <cmath>
#include <numbers>

template struct Zorvik::Runtime::TStaticFactory<Zorvik::Audio::DSP::Functions::CBiquadPhaseShift,
                                                Zorvik::Math::IFunction>;

namespace Zorvik::Audio::DSP::Functions {

double CBiquadPhaseShift::Evaluate(double frequency) const
{
    const double w = GetCyclesPerSample(frequency);
    // Exactly 0.5 is still evaluated; only frequencies beyond it give 0.
    if (w > 0.5)
        return 0.0;
    const double theta = 2.0 * std::numbers::pi * w;
    const double c1 = std::cos(theta), s1 = std::sin(theta);
    const double c2 = std::cos(2.0 * theta), s2 = std::sin(2.0 * theta);
    // Each angle lies in [0, 1), so the unwrapped difference can be negative. Lag counts as
    // positive: with c1 = 1 and the rest 0, w = 0.25 gives 0.25.
    return PhaseTurns(m_inputCoeff0 + m_inputCoeff1 * c1 + m_inputCoeff2 * c2, m_inputCoeff1 * s1 + m_inputCoeff2 * s2)
           - PhaseTurns(1.0 + m_outputCoeff1 * c1 + m_outputCoeff2 * c2, m_outputCoeff1 * s1 + m_outputCoeff2 * s2);
}

Math::IFunction* CBiquadPhaseShift::Clone() const
{
    return new CBiquadPhaseShift(*this);
}

} // namespace Zorvik::Audio::DSP::Functions
