#pragma once

namespace Zorvik::Core {

// Capacity rule of the string's storage: grows by half of the capacity (at least to the
// requested count) and shrinks below two thirds; capacities are multiples of 4.
class CExpGrowthStrategy {
public:
    int GetNewCapacity(int count, int capacity) const;
};

} // namespace Zorvik::Core
