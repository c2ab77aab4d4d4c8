#pragma once

#include "Zorvik/CoreUtilities/CMemMessageLog.h"

#include <cstdlib>
#include <string>

namespace Zorvik::Tests {

// The first message of the severity; null when there is none.
inline const CoreUtilities::CMemMessageLog::CMessage* FirstMessageOf(const CoreUtilities::CMemMessageLog& log, int severity)
{
    for (int i = 0; const auto* message = log.GetMessageAt(i); ++i) {
        if (message->severity == severity)
            return message;
    }
    return nullptr;
}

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

// The place ("look.xml(12:7)") of the line of a loading report ("- error: look.xml(12:7): ...")
// whose message holds the words; empty when no line does.
inline std::string FindPlaceInReport(const std::string& report, const std::string& words)
{
    const std::size_t found = report.find(words);
    if (found == std::string::npos)
        return "";
    const std::size_t lineStart = report.rfind('\n', found) + 1;
    const std::size_t close = report.find("): ", lineStart);
    if (close == std::string::npos || close > found)
        return "";
    const std::size_t open = report.rfind(' ', report.rfind('(', close)) + 1;
    return report.substr(open, close + 1 - open);
}

} // namespace Zorvik::Tests
