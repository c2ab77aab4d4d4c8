/*
 * Computes the capacity for a requested count, in long long so that growth cannot overflow int.
 */
#include "Zorvik/Core/CExpGrowthStrategy.h"

#include <algorithm>
#include <climits>

namespace Zorvik::Core {

namespace {

// Rounds up to a multiple of 4 without leaving the int range.
int RoundUpToFour(long long value)
{
    const long long rounded = (value + 3) & ~3LL;
    // Near INT_MAX the unrounded value is returned.
    return rounded > INT_MAX ? static_cast<int>(value) : static_cast<int>(rounded);
}

} // namespace

int CExpGrowthStrategy::GetNewCapacity(int count, int capacity) const
{
    if (count < 0)
        count = 0;
    if (count > capacity) {
        // Capacity 12 and count 13 give 18, rounded to 20.
        const long long grown = std::max<long long>(count, (3LL * capacity) / 2);
        return RoundUpToFour(std::min<long long>(grown, INT_MAX));
    }
    // With capacity 12 the limit is 8: count 7 shrinks to 8, count 8 keeps 12.
    if (count < (2LL * capacity) / 3)
        return RoundUpToFour(count);
    return capacity;
}

} // namespace Zorvik::Core
