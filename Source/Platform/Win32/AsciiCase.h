#pragma once

#include <string>

namespace Platform {

// Class and property names compare without regard to ASCII letter case; they are kept
// under their lower-case form.
inline std::string ToLowerAscii(const char* text)
{
    std::string result = text != nullptr ? text : "";
    for (char& c : result)
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    return result;
}

} // namespace Platform
