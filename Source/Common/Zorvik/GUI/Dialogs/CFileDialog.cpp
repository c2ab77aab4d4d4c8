/*
 * Translates the stored settings into an OPENFILENAME record, has a derived class show the system
 * dialog for it, and returns the chosen path as a new text. The setters turn null into empty text
 * and tidy the paths; Show only finds the owner's handle and passes on to ShowOverWindow, where
 * the work is done. The record holds bare pointers to members and local buffers, so these must
 * stay alive and unchanged until ShowSystemDialog returns.
 */
#include "Zorvik/GUI/Dialogs/CFileDialog.h"

#include "Zorvik/GUI/GUIFunctions.h"
#include "Zorvik/GUI/IWidget.h"
#include "Zorvik/GUI/MessageBoxes.h"
#include "Zorvik/System/PathFunctions.h"

#include "Platform/Shell/FileDialogs.h"
#include "Platform/Win32/LastError.h"

#include <climits>
#include <cstring>
#include <memory>
#include <string>

namespace Zorvik::GUI::Dialogs {

namespace {

// Every path the system can open fits (PATH_MAX counts the terminating zero), so the chosen
// path is never cut into the name of another file.
constexpr std::size_t BufferSize = PATH_MAX;

// Cut so that the buffer keeps its terminating zero.
void CopyInto(char* buffer, const char* text)
{
    std::strncpy(buffer, text, BufferSize - 1);
    // strncpy writes no terminator when the text has BufferSize - 1 characters or more.
    buffer[BufferSize - 1] = '\0';
}

} // namespace

void CFileDialog::AddFilter(const char* description, const char* pattern)
{
    m_filters.emplace_back(description != nullptr ? description : "", pattern != nullptr ? pattern : "");
}

void CFileDialog::SetInitialFolder(const char* path)
{
    m_initialFolder = path != nullptr ? path : "";
    if (path == nullptr)
        return;
    System::NormalizePath(m_initialFolder);
    // ShowOverWindow adds its own "/" after the folder, so "/home/a/" is kept as "/home/a".
    System::RemoveTrailingSeparators(m_initialFolder);
}

void CFileDialog::SetInitialFile(const char* path)
{
    m_initialFile = path != nullptr ? path : "";
    if (path == nullptr)
        return;
    // A folder keeps its final separator: it opens that folder with no name.
    const bool folder = m_initialFile.GetLength() > 0 && m_initialFile.GetString()[m_initialFile.GetLength() - 1] == '/';
    // The final separator was noted beforehand because normalizing may remove it; the next step
    // puts it back if so.
    System::NormalizePath(m_initialFile);
    if (folder && (m_initialFile.GetLength() == 0 || m_initialFile.GetString()[m_initialFile.GetLength() - 1] != '/'))
        m_initialFile.Append("/");
}

void CFileDialog::SetTitle(const char* text)
{
    m_title = text != nullptr ? text : "";
    // Kept apart from the text, so an empty title differs from no title.
    m_useTitle = text != nullptr;
}

void CFileDialog::SetDefaultExtension(const char* extension)
{
    m_defaultExtension = extension != nullptr ? extension : "";
}

bool CFileDialog::Show(IWidget* owner, char*& path)
{
    return ShowOverWindow(owner != nullptr ? owner->GetSystemObject() : nullptr, path);
}

bool CFileDialog::ShowOverWindow(Platform::HWND owner, char*& path)
{
    // Cleared first, so a false answer always leaves null.
    path = nullptr;
    // make_unique fills the array with zeros, so the dialog starts with an empty name unless a
    // path is copied in below.
    auto file = std::make_unique<char[]>(BufferSize);
    auto fileTitle = std::make_unique<char[]>(BufferSize);
    Platform::OPENFILENAME record;
    record.hwndOwner = owner;
    record.lpstrFile = file.get();
    record.nMaxFile = BufferSize;
    record.lpstrFileTitle = fileTitle.get();
    record.nMaxFileTitle = BufferSize;
    if (m_defaultExtension.GetLength() > 0)
        record.lpstrDefExt = m_defaultExtension.GetString();
    if (!m_showReadOnlyBox)
        record.Flags |= Platform::OFN_HIDEREADONLY;
    if (!m_addToRecentDocuments)
        record.Flags |= Platform::OFN_DONTADDTORECENT;
    if (m_fileMustExist)
        record.Flags |= Platform::OFN_FILEMUSTEXIST;

    const bool forceFolder = IsWindows7OrLater() && m_forceInitialFolder;
    std::string folderInBuffer;
    if (m_initialFolder.GetLength() > 0) {
        record.lpstrInitialDir = m_initialFolder.GetString();
        if (forceFolder) {
            // The folder travels in the file name buffer: "/home/a" becomes "/home/a/.", which
            // carries a folder but no real name. The initial directory is then set to null,
            // leaving the buffer as the only source.
            folderInBuffer = std::string(m_initialFolder.GetString()) + "/.";
            CopyInto(file.get(), folderInBuffer.c_str());
            record.lpstrInitialDir = nullptr;
        }
    }
    std::unique_ptr<char[]> initialFileFolder;
    if (const int length = m_initialFile.GetLength(); length > 0) {
        // The initial file replaces whatever the buffer held. "/home/a/" becomes "/home/a/.",
        // while "b.txt" with a forced folder "/home/a" becomes "/home/a/b.txt".
        std::string proposed = m_initialFile.GetString();
        if (proposed.back() == '/')
            proposed += '.';
        // A bare name would drop the initial folder the buffer held: the name goes inside it.
        if (!folderInBuffer.empty() && proposed.find('/') == std::string::npos)
            proposed = std::string(m_initialFolder.GetString()) + "/" + proposed;
        CopyInto(file.get(), proposed.c_str());
        // The search skips the first character, so "/b.txt" does not count as having a folder. For
        // "/home/a/b.txt" the file's own folder takes the place of the initial folder set above.
        if (!forceFolder && std::strchr(m_initialFile.GetString() + 1, '/') != nullptr) {
            // The owner is declared outside this block because the record points at the text until
            // the dialog closes.
            initialFileFolder.reset(System::GetFolderPath(m_initialFile.GetString()));
            record.lpstrInitialDir = initialFileFolder.get();
        }
    }
    if (m_useTitle)
        record.lpstrTitle = m_title.GetString();
    // The system counts filters from 1, with 0 standing for the custom filter, so index 0 here
    // becomes 1.
    record.nFilterIndex = static_cast<Platform::DWORD>(m_filterIndex + 1);
    std::string filterBlock;
    for (const auto& [description, pattern] : m_filters) {
        // Each text is closed by its own zero, added separately because append stops at the end of
        // a C string. "Text" and "*.txt" become Text, zero, *.txt, zero.
        filterBlock.append(description.GetString()).push_back('\0');
        filterBlock.append(pattern.GetString()).push_back('\0');
    }
    if (!m_filters.empty()) {
        filterBlock.append(2, '\0');
        // Taken only after the last append, since a growing string can move its characters.
        record.lpstrFilter = filterBlock.data();
    }

    const int result = ShowSystemDialog(record);
    if (result != 0) {
        const std::size_t length = std::strlen(file.get());
        // The buffer is freed on return, so the caller gets a copy, terminator included.
        path = new char[length + 1];
        std::memcpy(path, file.get(), length + 1);
        return true;
    }
    // Read at once, before another system call can change it.
    const Platform::DWORD lastError = Platform::GetLastError();
    const Platform::DWORD extendedError = Platform::CommDlgExtendedError();
    // Zero after a plain cancel, which is why cancelling shows no message.
    if (extendedError != 0) {
        Core::CCharString text;
        text.Format("Failed to Open File Dialog. Error code:%u / %u)\nFile:%s\nDirectory:%s",
                    static_cast<unsigned>(extendedError), static_cast<unsigned>(lastError), file.get(),
                    record.lpstrInitialDir != nullptr ? record.lpstrInitialDir : "NULL");
        ShowErrorMessageBox(record.hwndOwner, text.GetString(), "System File Dialog Error");
    }
    return false;
}

} // namespace Zorvik::GUI::Dialogs
