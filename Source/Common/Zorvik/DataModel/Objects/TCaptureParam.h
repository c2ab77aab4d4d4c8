#pragma once

#include "Zorvik/DataModel/Objects/CParamInfo.h"
#include "Zorvik/DataModel/TCaptureObject.h"

#include <atomic>
#include <cmath>

namespace Zorvik::DataModel::Objects {

// A parameter value clamped into its description's range when set. Readers get the value
// without a lock and without a data race. A change of the description leaves the value as it
// is until the next SetValue.
template <class P>
class TCaptureParam : public TCaptureObject<IConstParamInfo, CParamInfo, P> {
    using Base = TCaptureObject<IConstParamInfo, CParamInfo, P>;

public:
    explicit TCaptureParam(Core::ILock* lock) : Base(lock) {}

    // min(max(minimum, value), maximum): the maximum wins an inverted range and takes NaN;
    // a NaN bound is ignored.
    static double Clamp(double value, double min, double max)
    {
        if (value < min)
            value = min;
        if (!(value <= max) && !std::isnan(max))
            value = max;
        return value;
    }

protected:
    double ReadValue() const override { return m_current.load(std::memory_order_relaxed); }

    void StoreValue(double value) override
    {
        WriteValue(Clamp(value, this->m_info.GetMin(), this->m_info.GetMax()));
    }

    void WriteValue(double value) override
    {
        if (this->m_value.IsEqual(value))
            return;
        m_current.store(value, std::memory_order_relaxed);
        this->m_value.SetValue(value);
    }

private:
    std::atomic<double> m_current{this->m_value.GetValue()};
};

} // namespace Zorvik::DataModel::Objects
