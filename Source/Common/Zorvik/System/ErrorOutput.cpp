#include "Zorvik/System/ErrorOutput.h"

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <string>

namespace Zorvik::System {

namespace {
std::atomic<ErrorLineRecorder> g_errorLineRecorder{nullptr};
}

void SetErrorLineRecorder(ErrorLineRecorder recorder) { g_errorLineRecorder.store(recorder); }

void WriteErrorLine(const char* text, int severity, const char* subject)
{
    std::string line(text != nullptr ? text : "");
    std::replace_if(line.begin(), line.end(), [](char c) { return c == '\n' || c == '\r'; }, ' ');
    line.push_back('\n');
    std::fwrite(line.data(), 1, line.size(), stderr);
    std::fflush(stderr);
    if (ErrorLineRecorder recorder = g_errorLineRecorder.load(); recorder != nullptr) {
        line.pop_back();
        recorder(line.c_str(), severity, subject);
    }
}

} // namespace Zorvik::System
