#pragma once

#include "Zorvik/Containers/IValueVector.h"

namespace Zorvik::Audio::DSP {

// A fixed number of parameter values. Indexes outside the vector read 0 and are not written.
class CParamsValues : public virtual Containers::IValueVector<double> {
public:
    // Copies count initial values, or starts every value at 0 without them.
    explicit CParamsValues(int count, const double* values = nullptr);
    CParamsValues(const CParamsValues& other) : CParamsValues(other.m_count, other.m_values) {}
    CParamsValues& operator=(const CParamsValues&) = delete;
    ~CParamsValues() override { delete[] m_values; }

    int GetCount() const override { return m_count; }
    double GetValueAt(int index) const override { return IsValid(index) ? m_values[index] : 0.0; }
    void SetValueAt(int index, double value) override
    {
        if (IsValid(index))
            m_values[index] = value;
    }

private:
    bool IsValid(int index) const { return index >= 0 && index < m_count; }

    int m_count;
    double* m_values;
};

} // namespace Zorvik::Audio::DSP
