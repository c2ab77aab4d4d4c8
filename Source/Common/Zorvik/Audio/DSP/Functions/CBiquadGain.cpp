/*
 * Computes the magnitude of a second-order section at one frequency by evaluating numerator and
 * denominator as complex numbers on the unit circle and dividing their lengths.
 */
#include "Zorvik/Audio/DSP/Functions/CBiquadGain.h"

#include "Zorvik/Runtime/TStaticFactory.h"

#include <algorithm>
#include <cmath>
#include <numbers>

template struct Zorvik::Runtime::TStaticFactory<Zorvik::Audio::DSP::Functions::CBiquadGain, Zorvik::Math::IFunction>;

namespace Zorvik::Audio::DSP::Functions {

double CBiquadGain::Evaluate(double frequency) const
{
    // Capping at 0.5 cycles per sample holds theta at pi or below, so the curve stays flat from
    // there on.
    const double theta = 2.0 * std::numbers::pi * std::min(GetCyclesPerSample(frequency), 0.5);
    const double c1 = std::cos(theta), s1 = std::sin(theta);
    const double c2 = std::cos(2.0 * theta), s2 = std::sin(2.0 * theta);
    const double nr = m_inputCoeff0 + m_inputCoeff1 * c1 + m_inputCoeff2 * c2;
    // The true imaginary part is the negative of this; squaring makes the sign irrelevant.
    const double ni = m_inputCoeff1 * s1 + m_inputCoeff2 * s2;
    const double dr = 1.0 - m_outputCoeff1 * c1 - m_outputCoeff2 * c2;
    const double di = m_outputCoeff1 * s1 + m_outputCoeff2 * s2;
    return std::sqrt(nr * nr + ni * ni) / std::sqrt(dr * dr + di * di);
}

Math::IFunction* CBiquadGain::Clone() const
{
    return new CBiquadGain(*this);
}

} // namespace Zorvik::Audio::DSP::Functions
