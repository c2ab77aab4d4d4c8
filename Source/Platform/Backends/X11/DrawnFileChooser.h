#pragma once

#include "Platform/Shell/IFileDialogProvider.h"

namespace Platform::X11 {

// A file or folder chooser drawn by the back-end in a window of its own, for desktops without
// a chooser program: the folder's entries (folders first, each kind sorted), Up, the name line
// (a name or a whole path; a folder named there is opened), the filters (a click shows the
// next), Open or Save, Cancel. Double click opens a folder or takes a file; a save over a file
// that exists asks first.
IFileDialogProvider::EResult ShowDrawnFileChooser(const CFileDialogSettings& settings, std::string& path);

} // namespace Platform::X11
