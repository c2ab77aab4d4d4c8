#pragma once

#include "Zorvik/Containers/IValueVector.h"
#include "Zorvik/Core/TDynamicVector.h"
#include "Zorvik/Core/TMemoryCopier.h"

namespace Zorvik::Audio::DSP {

// A growable vector of parameter values. Reads and writes do not check the index: callers
// size it first (the property sets follow the filter's descriptions).
class CDynamicParamsValues : public virtual Containers::IValueVector<double> {
public:
    using Values = Core::TDynamicVector<double, Core::CStepGrowthStrategy, Core::TMemoryCopier<double>>;

    // count values copied from values, or 0 without them.
    explicit CDynamicParamsValues(int count = 0, const double* values = nullptr);
    CDynamicParamsValues(const CDynamicParamsValues& other);
    CDynamicParamsValues& operator=(const CDynamicParamsValues& other);

    int GetCount() const override { return m_values.GetCount(); }
    double GetValueAt(int index) const override { return m_values[index]; }
    void SetValueAt(int index, double value) override { m_values[index] = value; }

    // Keeps the first values; values added by growth are 0. Allocates only past the capacity.
    void Resize(int count, bool allowShrink);
    int GetCapacity() const { return m_values.GetCapacity(); }
    double* GetData() { return m_values.GetData(); }
    const double* GetData() const { return m_values.GetData(); }

private:
    Values m_values;
};

} // namespace Zorvik::Audio::DSP
