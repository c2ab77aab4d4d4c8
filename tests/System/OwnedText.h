#pragma once

#include <memory>
#include <string>

namespace SystemTests {

// Takes over a text that a function handed to its caller, and frees it.
inline std::string TakeText(char* text)
{
    std::unique_ptr<char[]> owned(text);
    return text != nullptr ? text : "<null>";
}

} // namespace SystemTests
