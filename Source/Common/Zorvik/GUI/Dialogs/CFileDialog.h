#pragma once

#include "Zorvik/Core/CCharString.h"

#include "Platform/Win32/Types.h"

#include <utility>
#include <vector>

namespace Platform {
struct OPENFILENAME;
}

namespace Zorvik::GUI {
class IWidget;
}

namespace Zorvik::GUI::Dialogs {

// The settings of an open or save dialog, which runs the dialog and answers the whole path
// chosen. Made, set up, shown once and dropped by its caller, on the GUI thread.
class CFileDialog {
public:
    CFileDialog(const CFileDialog&) = delete;
    CFileDialog& operator=(const CFileDialog&) = delete;
    virtual ~CFileDialog() = default;

    // A description of the file kind and its wildcard pattern; shown in the order added.
    void AddFilter(const char* description, const char* pattern);
    // Null clears it.
    void SetInitialFolder(const char* path);
    // A path; its folder is where the dialog opens. A folder ending in "/" opens with no name.
    void SetInitialFile(const char* path);
    // Null gives the dialog's own title.
    void SetTitle(const char* text);
    // Without a dot; appended to a name typed without extension.
    void SetDefaultExtension(const char* extension);
    void SetFileMustExist(bool mustExist) { m_fileMustExist = mustExist; }

    // True with a new path the caller deletes (delete[]); false with null when the user
    // cancelled (silently) or the dialog failed (an error box says why).
    bool Show(IWidget* owner, char*& path);
    // The same over a window of the system's (null: none).
    bool ShowOverWindow(Platform::HWND owner, char*& path);

protected:
    explicit CFileDialog(bool forceInitialFolder) : m_forceInitialFolder(forceInitialFolder) {}

    // Shows the system's dialog for the prepared record; non-zero when a file was chosen.
    virtual int ShowSystemDialog(Platform::OPENFILENAME& record) = 0;

private:
    // The initial folder wins over the folder the system remembers for the program.
    bool m_forceInitialFolder;
    int m_filterIndex = 0;
    Core::CCharString m_initialFolder;
    Core::CCharString m_initialFile;
    Core::CCharString m_title;
    Core::CCharString m_defaultExtension;
    bool m_useTitle = false;
    bool m_addToRecentDocuments = true;
    bool m_showReadOnlyBox = false;
    bool m_fileMustExist = true;
    std::vector<std::pair<Core::CCharString, Core::CCharString>> m_filters;
};

} // namespace Zorvik::GUI::Dialogs
