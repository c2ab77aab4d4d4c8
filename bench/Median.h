#pragma once

#include <algorithm>
#include <cstddef>
#include <vector>

namespace ZorvikBench {

// The middle value; of an even count, the mean of the two middle ones.
inline double Median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    const std::size_t half = values.size() / 2;
    return values.size() % 2 != 0 ? values[half] : (values[half - 1] + values[half]) / 2.0;
}

} // namespace ZorvikBench
