#pragma once

#include <limits>

// Special doubles that many tables use; one definition, so test files can be batched together.
namespace ZorvikTest {

inline constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
inline constexpr double kInf = std::numeric_limits<double>::infinity();

} // namespace ZorvikTest
