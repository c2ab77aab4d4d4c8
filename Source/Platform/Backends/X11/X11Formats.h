#pragma once

#include "Platform/Win32/Types.h"

#include <cstddef>
#include <string>
#include <vector>

// The layer's clipboard formats as X selection targets and back, shared by the clipboard and
// drag and drop: text is UTF-8 under the usual text targets, file lists are text/uri-list, and
// every other format travels under the target of its registered name.
namespace Platform::X11 {

// The format a target names: CF_TEXT for the text targets, CF_HDROP for text/uri-list, the
// registered format of any other name; 0 for the targets of the selection protocol itself
// (TARGETS, MULTIPLE, ...) and for text in other encodings.
UINT FormatOfTarget(const std::string& target);
// The targets a format is offered under, the preferred first; empty for a format of no name.
std::vector<std::string> TargetsOfFormat(UINT format);

// The bytes another program gets under a target: text without its terminating zero; a file
// list as text/uri-list.
std::vector<BYTE> ExportData(UINT format, const std::string& target, const std::vector<BYTE>& data);
// The bytes of the format for what another program gave under a target: text ends with its
// zero, as the layer's text does; STRING (Latin-1) becomes UTF-8, a uri-list a CF_HDROP block
// (empty when it names no file); any other format is the bytes as they came.
std::vector<BYTE> ImportData(UINT format, const std::string& target, const BYTE* data, std::size_t size);

} // namespace Platform::X11
