#pragma once

// What every fuzz target shares: a failed property stops the run like a crash does, so that
// libFuzzer keeps the input; files go to a folder of the process's own, and the user folders
// point there too, so no target touches the real home folder.

#include "Platform/System/UserFolders.h"
#include "TempFolder.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>

namespace ZorvikFuzz {

[[noreturn]] inline void Fail(const char* what, const char* file, int line, const std::string& detail)
{
    std::fprintf(stderr, "%s:%d: property failed: %s\n%s\n", file, line, what, detail.c_str());
    std::abort();
}

// Checks a property of the system under test; the detail is built only when it fails.
#define FUZZ_CHECK(condition, detail)                                                  \
    do {                                                                               \
        if (!(condition))                                                              \
            ::ZorvikFuzz::Fail(#condition, __FILE__, __LINE__, std::string() + detail); \
    } while (false)

// The process's folder; the user folders are redirected into it on first use.
inline const Zorvik::Tests::TempFolder& Folder()
{
    static Zorvik::Tests::TempFolder folder;
    static const bool redirected = [] {
        Platform::RedirectUserFolders(folder.GetPath().c_str());
        return true;
    }();
    (void)redirected;
    return folder;
}

inline std::string WriteInput(const char* name, const unsigned char* data, std::size_t size)
{
    return Folder().WriteFile(name, std::string(reinterpret_cast<const char*>(data), size));
}

// An input that holds the files it names: the text up to the first line "--part--" is the input's
// own, and the text after each such line is written to the folder as "part1", "part2", ... (at
// most eight; those an earlier input left beyond this one's are removed, so that an input reads
// the same alone). Mutations thus reach the files an input includes or loads, not only the
// input. Returns the input's own text.
inline std::string WriteInputParts(const std::string& input)
{
    constexpr int kMaxParts = 8;
    const std::string marker = "\n--part--\n";
    std::size_t end = input.find(marker);
    const std::string own = input.substr(0, end);
    int part = 0;
    while (end != std::string::npos && part < kMaxParts) {
        const std::size_t start = end + marker.size();
        end = input.find(marker, start);
        Folder().WriteFile("part" + std::to_string(++part), input.substr(start, end == std::string::npos ? end : end - start));
    }
    for (int stale = part + 1; stale <= kMaxParts; ++stale) {
        std::error_code ignored;
        std::filesystem::remove(Folder().PathOf("part" + std::to_string(stale)), ignored);
    }
    return own;
}

// Owns a text a stream or document handed over (array delete).
inline std::string TakeText(char* text)
{
    std::unique_ptr<char[]> owned(text);
    return text != nullptr ? std::string(text) : std::string();
}

// Numbers compare by value and sign; every NaN equals every NaN.
template <typename T> bool SameNumber(T a, T b)
{
    if (std::isnan(static_cast<double>(a)) || std::isnan(static_cast<double>(b)))
        return std::isnan(static_cast<double>(a)) && std::isnan(static_cast<double>(b));
    return a == b && std::signbit(static_cast<double>(a)) == std::signbit(static_cast<double>(b));
}

// Texts in failure reports, with control characters escaped.
inline std::string Shown(const std::string& text)
{
    std::string shown;
    for (unsigned char c : text) {
        if (c < 0x20 || c == 0x7f) {
            char escaped[8];
            std::snprintf(escaped, sizeof escaped, "\\x%02x", c);
            shown += escaped;
        } else {
            shown += static_cast<char>(c);
        }
    }
    return shown;
}

} // namespace ZorvikFuzz
