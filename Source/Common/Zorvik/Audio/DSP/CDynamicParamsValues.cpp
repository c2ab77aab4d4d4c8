/*
 * Stores parameter values so that a slot without a given value reads 0, whether it comes from
 * construction or from growth.
 */
#include "Zorvik/Audio/DSP/CDynamicParamsValues.h"

#include <algorithm>

namespace Zorvik::Audio::DSP {

CDynamicParamsValues::CDynamicParamsValues(int count, const double* values) : m_values(count, values)
{
    if (values == nullptr)
        std::fill(m_values.GetData(), m_values.GetData() + m_values.GetCount(), 0.0);
}

CDynamicParamsValues::CDynamicParamsValues(const CDynamicParamsValues& other)
    : m_values(other.m_values.GetCount(), other.m_values.GetData())
{
}

// Takes on the other's count exactly, shrinking if needed, before the values are copied over.
CDynamicParamsValues& CDynamicParamsValues::operator=(const CDynamicParamsValues& other)
{
    if (this != &other) {
        m_values.Resize(other.GetCount(), true);
        std::copy(other.m_values.GetData(), other.m_values.GetData() + other.GetCount(), m_values.GetData());
    }
    return *this;
}

void CDynamicParamsValues::Resize(int count, bool allowShrink)
{
    const int old = m_values.GetCount();
    m_values.Resize(count, allowShrink);
    // Only the added slots are filled: going from 3 to 5 zeroes indexes 3 and 4. Slots regained
    // after a shrink are zeroed too, so old values do not return.
    if (m_values.GetCount() > old)
        std::fill(m_values.GetData() + old, m_values.GetData() + m_values.GetCount(), 0.0);
}

} // namespace Zorvik::Audio::DSP
