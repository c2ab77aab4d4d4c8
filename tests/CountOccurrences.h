#pragma once

#include <string>

namespace Zorvik::Tests {

// How often the part occurs in the text, overlapping occurrences included: a message a log or an
// output should hold once is counted.
inline int CountOccurrences(const std::string& text, const std::string& part)
{
    int count = 0;
    for (std::size_t at = text.find(part); !part.empty() && at != std::string::npos; at = text.find(part, at + 1))
        ++count;
    return count;
}

} // namespace Zorvik::Tests
