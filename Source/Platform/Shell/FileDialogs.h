#pragma once

#include "Platform/Shell/IFileDialogProvider.h"

// The open and save dialogs, as a record of settings and a buffer for the answer, and the
// folder dialog; a back-end's provider shows them.
namespace Platform {

inline constexpr DWORD OFN_OVERWRITEPROMPT = 0x00000002;
inline constexpr DWORD OFN_HIDEREADONLY = 0x00000004;
inline constexpr DWORD OFN_FILEMUSTEXIST = 0x00001000;
inline constexpr DWORD OFN_DONTADDTORECENT = 0x02000000;

// CommDlgExtendedError: 0 after a cancel.
inline constexpr DWORD CDERR_INITIALIZATION = 0x0002;
inline constexpr DWORD FNERR_BUFFERTOOSMALL = 0x3003;

struct OPENFILENAME {
    DWORD lStructSize = sizeof(OPENFILENAME);
    HWND hwndOwner = nullptr;
    // Pairs of zero-terminated description and pattern, ended by an empty text.
    const char* lpstrFilter = nullptr;
    // From 1.
    DWORD nFilterIndex = 0;
    // In: the proposed path ("folder/." opens the folder with no name). Out: the chosen path.
    char* lpstrFile = nullptr;
    DWORD nMaxFile = 0;
    // Out: the chosen file's name.
    char* lpstrFileTitle = nullptr;
    DWORD nMaxFileTitle = 0;
    const char* lpstrInitialDir = nullptr;
    const char* lpstrTitle = nullptr;
    DWORD Flags = 0;
    // Appended (with a dot) to a chosen name that has no extension.
    const char* lpstrDefExt = nullptr;
};

// False on a cancel (CommDlgExtendedError 0) or a failure: the dialog could not be shown, or
// the chosen path does not fit the buffer (FNERR_BUFFERTOOSMALL; nothing is cut).
bool GetOpenFileName(OPENFILENAME* record);
bool GetSaveFileName(OPENFILENAME* record);
// The calling thread's error of its last file dialog.
DWORD CommDlgExtendedError();

// A folder chosen by the user, opening at the initial folder when it exists; false on a
// cancel or a failure.
bool BrowseForFolder(HWND owner, const char* title, const char* initialFolder, std::string& path);

// The desktop's chooser program a back-end may run (with zenity's command line); null
// restores "zenity", an empty text runs none.
void SetFileChooserHelper(const char* command);
std::string GetFileChooserHelper();

// The provider stays the caller's; null leaves no way to show dialogs (they fail).
void SetFileDialogProvider(IFileDialogProvider* provider);
// What a back-end linked into the program registers from a static initialiser.
void RegisterDefaultFileDialogProvider(IFileDialogProvider* provider);
IFileDialogProvider* GetFileDialogProvider();

} // namespace Platform
