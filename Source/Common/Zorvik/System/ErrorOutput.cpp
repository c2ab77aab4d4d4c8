#include "Zorvik/System/ErrorOutput.h"

#include <algorithm>
#include <cstdio>
#include <string>

namespace Zorvik::System {

void WriteErrorLine(const char* text)
{
    std::string line(text != nullptr ? text : "");
    std::replace_if(line.begin(), line.end(), [](char c) { return c == '\n' || c == '\r'; }, ' ');
    line.push_back('\n');
    std::fwrite(line.data(), 1, line.size(), stderr);
    std::fflush(stderr);
}

} // namespace Zorvik::System
