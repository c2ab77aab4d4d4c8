#pragma once

#include <string>

// The folders of the user. Tests redirect them all with one call, so that no test touches
// the real home folder.
namespace Platform {

std::string GetHomeFolder();
// The XDG documents folder (user-dirs.dirs), else the home folder's "Documents".
std::string GetDocumentsFolder();
// $XDG_CONFIG_HOME, else the home folder's ".config".
std::string GetAppDataFolder();
// Where programs and plug-ins are installed.
std::string GetProgramFilesFolder();
// $TMPDIR, else /tmp.
std::string GetTempFolder();
// What system paths such as "/usr/lib" are taken under: empty, the real root.
std::string GetSystemRootFolder();

// Every folder above moves under the root: the root is the home folder, its "Documents",
// ".config", "Programs" and "Temp" the others (the temporary folder is created), and system
// paths are taken under the root too. Null returns to the real folders.
void RedirectUserFolders(const char* root);

} // namespace Platform
