#pragma once

#include <cstdlib>
#include <string>

namespace Zorvik::Tests {

// The text at the place a skin's message names ("a/look.xml(12:7)"): the rest of that line of
// the file's text from the column on, columns counted in characters as the XML reader counts
// them. Empty when the text has no such place.
inline std::string TextAtPlace(const std::string& text, const std::string& place)
{
    const std::size_t open = place.rfind('(');
    const std::size_t colon = place.rfind(':');
    if (open == std::string::npos || colon == std::string::npos || colon < open)
        return "";
    const long line = std::strtol(place.c_str() + open + 1, nullptr, 10);
    const long column = std::strtol(place.c_str() + colon + 1, nullptr, 10);
    std::size_t start = 0;
    for (long i = 1; i < line; ++i) {
        start = text.find('\n', start);
        if (start == std::string::npos)
            return "";
        ++start;
    }
    std::size_t at = start;
    for (long i = 1; i < column && at < text.size() && text[at] != '\n'; ++at) {
        // The bytes that continue a character take no column of their own.
        if ((static_cast<unsigned char>(text[at + 1]) & 0xC0) != 0x80)
            ++i;
    }
    const std::size_t end = text.find('\n', at);
    return text.substr(at, end == std::string::npos ? std::string::npos : end - at);
}

} // namespace Zorvik::Tests
