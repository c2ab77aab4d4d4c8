#pragma once

#include "Platform/Win32/Types.h"

// Font files of this process only. Their fonts become application fonts of the current
// fontconfig configuration and are matched by family like installed ones. Each change makes a
// new configuration current, so threads matching fonts meanwhile are not disturbed.
namespace Platform {

inline constexpr DWORD FR_PRIVATE = 0x10;
inline constexpr DWORD FR_NOT_ENUM = 0x20;

// Adds the fonts of a file; every font file added here is private to the process, whatever
// the flags. A file added again is counted, not loaded twice. Answers the number of fonts the
// file holds, 0 when it cannot be read or holds none.
int AddFontResourceEx(const char* path, DWORD flags, void* reserved);
// Takes one count of a file back; its fonts go when its count falls to 0. 0 when the file
// was not added.
int RemoveFontResourceEx(const char* path, DWORD flags, void* reserved);

} // namespace Platform
