/*
 * Computes the magnitude of a first-order section at one frequency as the length of its complex
 * numerator over that of its denominator.
 */
#include "Zorvik/Audio/DSP/Functions/CMonoQuadGain.h"

#include "Zorvik/Runtime/TStaticFactory.h"

#include <algorithm>
#include <cmath>
#include <numbers>

template struct Zorvik::Runtime::TStaticFactory<Zorvik::Audio::DSP::Functions::CMonoQuadGain, Zorvik::Math::IFunction>;

namespace Zorvik::Audio::DSP::Functions {

double CMonoQuadGain::Evaluate(double frequency) const
{
    const double theta = 2.0 * std::numbers::pi * std::min(GetCyclesPerSample(frequency), 0.5);
    const double c = std::cos(theta), s = std::sin(theta);
    // With c0 = c1 = 0.5 and d1 = 0, a quarter of the sample rate gives nr = ni = 0.5 and a gain
    // of about 0.707.
    const double nr = m_inputCoeff0 + m_inputCoeff1 * c, ni = m_inputCoeff1 * s;
    const double dr = 1.0 - m_outputCoeff1 * c, di = m_outputCoeff1 * s;
    return std::sqrt(nr * nr + ni * ni) / std::sqrt(dr * dr + di * di);
}

Math::IFunction* CMonoQuadGain::Clone() const
{
    return new CMonoQuadGain(*this);
}

} // namespace Zorvik::Audio::DSP::Functions
