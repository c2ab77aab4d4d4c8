#pragma once

#include <climits>

namespace Zorvik::Core {

// Capacity rule of the element vectors: grows to the requested count, at least by the step,
// and shrinks to the exact count once it falls more than a step below the capacity.
class CStepGrowthStrategy {
public:
    explicit CStepGrowthStrategy(int step = 1) : m_step(step < 0 ? 0 : step) {}

    int GetStep() const { return m_step; }

    int GetNewCapacity(int count, int capacity) const
    {
        if (count < 0)
            count = 0;
        if (count > capacity) {
            const long long stepped = static_cast<long long>(capacity) + m_step;
            return count >= stepped ? count : static_cast<int>(stepped > INT_MAX ? INT_MAX : stepped);
        }
        if (count < capacity - static_cast<long long>(m_step))
            return count;
        return capacity;
    }

private:
    int m_step;
};

} // namespace Zorvik::Core
