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
