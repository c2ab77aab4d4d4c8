#pragma once

#include <cstring>

namespace Zorvik::Tests {

// The entries NativeThrowingModule.cpp is built to throw in (the module NativeThrowsIn_<entry>),
// each with what the host tells of what it throws there (tests/CMakeLists.txt chooses it).
struct CNativeThrowingEntry {
    const char* entry;
    const char* thrown;
};

inline constexpr CNativeThrowingEntry kNativeThrowingEntries[] = {
    {"initialize", "initialize failed"},
    {"reset", "an unknown exception"},
    {"updateInputParameters", "updateInputParameters failed"},
    {"updateInputParametersForBlock", "an unknown exception"},
    {"computeOutputData", "computeOutputData failed"},
    {"getTailSize", "getTailSize failed"},
    {"getLatency", "an unknown exception"},
    {"wantSilence", "wantSilence failed"},
    {"processBlock", "the block failed"},
    {"processSample", "processSample failed"},
    {"shutdown", "shutdown failed"},
};

// What the module throws in the entry; null for an entry it is not built for.
inline const char* NativeThrownIn(const char* entry)
{
    for (const CNativeThrowingEntry& row : kNativeThrowingEntries)
        if (std::strcmp(row.entry, entry) == 0)
            return row.thrown;
    return nullptr;
}

} // namespace Zorvik::Tests
