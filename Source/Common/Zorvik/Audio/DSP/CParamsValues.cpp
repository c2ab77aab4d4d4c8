/*
 * Fills a fixed array of doubles; m_count must stay declared before m_values, whose initializer
 * reads it, and counts below 1 allocate nothing.
 */
#include "Zorvik/Audio/DSP/CParamsValues.h"

#include <algorithm>

namespace Zorvik::Audio::DSP {

CParamsValues::CParamsValues(int count, const double* values)
    : m_count(count > 0 ? count : 0), m_values(m_count > 0 ? new double[m_count] : nullptr)
{
    if (values != nullptr)
        std::copy(values, values + m_count, m_values);
    else
        std::fill(m_values, m_values + m_count, 0.0);
}

} // namespace Zorvik::Audio::DSP
