/*
 * Computes the phase of a first-order section in turns, as the numerator's angle minus the
 * denominator's.
 */
#include "Zorvik/Audio/DSP/Functions/CMonoQuadPhaseShift.h"

#include "Zorvik/Audio/DSP/Functions/PhaseTurns.h"
#include "Zorvik/Runtime/TStaticFactory.h"

#include <cmath>
#include <numbers>

template struct Zorvik::Runtime::TStaticFactory<Zorvik::Audio::DSP::Functions::CMonoQuadPhaseShift,
                                                Zorvik::Math::IFunction>;

namespace Zorvik::Audio::DSP::Functions {

double CMonoQuadPhaseShift::Evaluate(double frequency) const
{
    const double w = GetCyclesPerSample(frequency);
    // Tested before any trigonometry, so frequencies past half the sample rate return 0 instead of
    // a folded phase.
    if (w > 0.5)
        return 0.0;
    const double theta = 2.0 * std::numbers::pi * w;
    const double c = std::cos(theta), s = std::sin(theta);
    // With c0 = c1 = 1 and d1 = 0, w = 0.25 gives the point (1, 1), an eighth of a turn.
    return PhaseTurns(m_inputCoeff0 + m_inputCoeff1 * c, m_inputCoeff1 * s)
           - PhaseTurns(1.0 + m_outputCoeff1 * c, m_outputCoeff1 * s);
}

Math::IFunction* CMonoQuadPhaseShift::Clone() const
{
    return new CMonoQuadPhaseShift(*this);
}

} // namespace Zorvik::Audio::DSP::Functions
