/*
 * Keeps a start folder and a title, hands them to the system's folder browser and returns the
 * choice as a new text.
 */
#include "Zorvik/GUI/Dialogs/CFolderSelectDialog.h"

#include "Zorvik/GUI/IWidget.h"
#include "Zorvik/System/PathFunctions.h"

#include "Platform/Shell/FileDialogs.h"

#include <cstring>
#include <string>

namespace Zorvik::GUI::Dialogs {

void CFolderSelectDialog::SetInitialFolder(const char* path)
{
    m_initialFolder = path != nullptr ? path : "";
    if (path != nullptr)
        System::NormalizePath(m_initialFolder);
}

void CFolderSelectDialog::SetTitle(const char* text)
{
    m_title = text != nullptr ? text : "";
    // Tells an empty title from none: without a title the browser is given null.
    m_useTitle = text != nullptr;
}

bool CFolderSelectDialog::Show(IWidget* owner, char*& path)
{
    // Cleared before browsing, so a cancel leaves null.
    path = nullptr;
    std::string chosen;
    if (!Platform::BrowseForFolder(owner != nullptr ? owner->GetSystemObject() : nullptr,
                                   m_useTitle ? m_title.GetString() : nullptr,
                                   m_initialFolder.GetLength() == 0 ? nullptr : m_initialFolder.GetString(), chosen))
        return false;
    // The extra byte holds the terminator, which c_str supplies to the copy.
    path = new char[chosen.size() + 1];
    std::memcpy(path, chosen.c_str(), chosen.size() + 1);
    return true;
}

} // namespace Zorvik::GUI::Dialogs
