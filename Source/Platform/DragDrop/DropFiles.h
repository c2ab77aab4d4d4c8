#pragma once

#include "Platform/Win32/Types.h"

#include <cstddef>
#include <string>
#include <vector>

// File lists as dragged between programs: the CF_HDROP record that the framework reads, built
// from the text/uri-list that the X11 drag and drop carries.
namespace Platform {

// The header of a CF_HDROP block; the paths follow at pFiles, each zero-terminated, the list
// ending with an empty path. fWide: UTF-16 paths, else 8-bit (UTF-8) ones.
struct DROPFILES {
    DWORD pFiles;
    POINT pt;
    BOOL fNC;
    BOOL fWide;
};

// A CF_HDROP block with 8-bit paths for the local files of a text/uri-list (one URI a line,
// lines ending in CR LF or LF, "#" lines are comments). Only "file:" URIs of this machine (no
// host, or "localhost") count; their percent escapes are decoded and a path that decodes to
// a zero byte is skipped. Empty when no file is named.
std::vector<BYTE> BuildDropFilesFromUriList(const char* data, std::size_t size);
// The text/uri-list of a CF_HDROP block with 8-bit paths: a "file://" URI a line, ending in
// CR LF, every byte but letters, digits and "/-._~" percent-escaped. Empty for a block that is
// too short or has UTF-16 paths.
std::string BuildUriListFromDropFiles(const void* data, std::size_t size);

} // namespace Platform
