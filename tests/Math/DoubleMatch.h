/*
 * Supplies the math tests with short names for NaN and infinity and a bit-level comparison of
 * doubles.
 */
#pragma once

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>

#include "TestNumbers.h"

namespace Zorvik::Math::Testing {

inline constexpr double nan = ZorvikTest::kNaN;
inline constexpr double inf = ZorvikTest::kInf;

// Bit-exact comparison: tells +0 from -0; any NaN matches any NaN.
inline ::testing::AssertionResult SameDouble(double actual, double expected)
{
    // Comes before the bit comparison because NaNs can differ in their bits.
    if (std::isnan(actual) && std::isnan(expected))
        return ::testing::AssertionSuccess();
    if (std::bit_cast<std::uint64_t>(actual) == std::bit_cast<std::uint64_t>(expected))
        return ::testing::AssertionSuccess();
    // Hexfloat shows differences that the rounded decimal form can hide.
    return ::testing::AssertionFailure() << std::hexfloat << actual << " is not " << expected
                                         << std::defaultfloat << " (" << actual << " vs " << expected << ")";
}

} // namespace Zorvik::Math::Testing
