#pragma once

#include "Platform/Shell/IFileDialogProvider.h"

#include <string>
#include <utility>

namespace Platform::X11 {

// A file or folder chooser drawn by the back-end in a window of its own, for desktops without
// a chooser program: the folder's entries (folders first, each kind sorted), Up, the name line
// (a name or a whole path; a folder named there is opened), the filters (a click shows the
// next), Open or Save, Cancel. Double click opens a folder or takes a file; a save over a file
// that exists asks first. The name proposed, or taken from the list, is selected (typing
// replaces it; Ctrl+A selects the name again); a folder or name too long shows its end.
IFileDialogProvider::EResult ShowDrawnFileChooser(const CFileDialogSettings& settings, std::string& path);

// What the filter button reads: the description, followed by the patterns in brackets unless
// it names them already ("Presets (*.preset)" stays as it is).
std::string MakeFilterLabel(const std::pair<std::string, std::string>& filter);

} // namespace Platform::X11
