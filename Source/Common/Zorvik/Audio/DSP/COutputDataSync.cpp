#include "Zorvik/Audio/DSP/COutputDataSync.h"

#include <climits>
#include <cmath>

namespace Zorvik::Audio::DSP {

void COutputDataSync::SetRate(double rate)
{
    m_rate = rate;
    UpdatePeriod();
}

// The counter stops at the largest int: a clock nobody acknowledges must not wrap to a
// negative count and stay unready for hours.
void COutputDataSync::Advance(int samples)
{
    if (samples > 0 && m_counter > INT_MAX - samples)
        m_counter = INT_MAX;
    else
        m_counter += samples;
}

void COutputDataSync::SetSampleRate(double sampleRate)
{
    m_sampleRate = sampleRate;
    UpdatePeriod();
    m_counter = m_period;
}

// Periods beyond an int are cut to the largest int rather than converted out of range.
void COutputDataSync::UpdatePeriod()
{
    if (m_rate == 0.0 || std::isnan(m_rate)) {
        m_period = 0;
        return;
    }
    const double period = std::trunc(m_sampleRate / m_rate);
    if (std::isnan(period))
        m_period = 0;
    else if (period >= static_cast<double>(INT_MAX))
        m_period = INT_MAX;
    else if (period <= static_cast<double>(INT_MIN))
        m_period = INT_MIN;
    else
        m_period = static_cast<int>(period);
}

} // namespace Zorvik::Audio::DSP
