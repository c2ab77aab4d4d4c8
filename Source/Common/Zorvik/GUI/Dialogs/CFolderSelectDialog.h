#pragma once

#include "Zorvik/Core/CCharString.h"

namespace Zorvik::GUI {
class IWidget;
}

namespace Zorvik::GUI::Dialogs {

// Lets the user pick a folder, starting at the initial folder when it exists.
class CFolderSelectDialog {
public:
    CFolderSelectDialog() = default;
    CFolderSelectDialog(const CFolderSelectDialog&) = delete;
    CFolderSelectDialog& operator=(const CFolderSelectDialog&) = delete;
    virtual ~CFolderSelectDialog() = default;

    // Null clears it.
    void SetInitialFolder(const char* path);
    // Null gives the dialog's own title.
    void SetTitle(const char* text);
    // True with a new path the caller deletes (delete[]); false with null on a cancel.
    bool Show(IWidget* owner, char*& path);

private:
    Core::CCharString m_initialFolder;
    Core::CCharString m_title;
    bool m_useTitle = false;
};

} // namespace Zorvik::GUI::Dialogs
