#pragma once

#include <cmath>
#include <cstdint>
#include <limits>

namespace Zorvik::Layout {

// Layout arithmetic turns doubles into integers in two ways. Values beyond the int range are
// held at its ends and NaN becomes 0, instead of an undefined conversion: flex weights that
// sum to almost nothing divide the spare space into huge shares.
namespace LayoutRounding {

inline int Clamped(double value)
{
    if (std::isnan(value))
        return 0;
    if (value >= static_cast<double>(std::numeric_limits<int>::max()))
        return std::numeric_limits<int>::max();
    if (value <= static_cast<double>(std::numeric_limits<int>::min()))
        return std::numeric_limits<int>::min();
    return static_cast<int>(value);
}

} // namespace LayoutRounding

// To the nearest integer, halves away from zero.
inline int Round(double value)
{
    return LayoutRounding::Clamped(value >= 0.0 ? value + 0.5 : value - 0.5);
}

// Toward zero.
inline int Truncate(double value)
{
    return LayoutRounding::Clamped(value);
}

// Sizes, margins, spacings and positions come from skins and scale without bound, so their
// sums and products can leave the int range: they are taken in 64 bits, where no realistic
// tree overflows, and held at the int range's ends where the result is stored.
using Wide = std::int64_t;

inline int Saturated(Wide value)
{
    if (value > std::numeric_limits<int>::max())
        return std::numeric_limits<int>::max();
    if (value < std::numeric_limits<int>::min())
        return std::numeric_limits<int>::min();
    return static_cast<int>(value);
}

} // namespace Zorvik::Layout
