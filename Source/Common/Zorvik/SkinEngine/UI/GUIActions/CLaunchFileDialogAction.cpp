/*
 * Opens a file dialog from model values and writes the choice back to them. Connect looks up the
 * model objects whose ids were set; those without an id stay null, and RunDialog and WriteChoice
 * skip them. RunDialog picks the starting file or folder with the help of FindInitialFile, shows
 * the dialog and passes a chosen path to WriteChoice. The root list serves both directions: it
 * makes a stored relative path absolute, and turns the chosen path back into a relative one with a
 * root index.
 */
#include "Zorvik/SkinEngine/UI/GUIActions/CLaunchFileDialogAction.h"

#include "Zorvik/GUI/Dialogs/CFileDialog.h"
#include "Zorvik/DataModel/AppEngine/IConstAppObjectsDictionary.h"
#include "Zorvik/SkinEngine/UI/GUIActions/GUIActionValues.h"
#include "Zorvik/System/FileFunctions.h"
#include "Zorvik/System/PathFunctions.h"

#include <memory>

namespace Zorvik::AppEngine::GUIActions {

namespace {

using Dictionary = IConstAppObjectsDictionary;

// The path joined to the root, when the folder it names exists.
bool JoinWhereFolderExists(Core::CCharString& path, const char* root)
{
    // Works on a copy, so that path is still relative for the next root when this one does not
    // fit.
    Core::CCharString joined(path);
    System::MakeAbsolutePath(joined, root);
    const std::unique_ptr<char[]> folder(System::GetFolderPath(joined.GetString()));
    // Only the folder is tested, so a path to a file that does not exist yet is accepted.
    if (!System::FileExists(folder.get()))
        return false;
    path = joined;
    return true;
}

} // namespace

CLaunchFileDialogAction::CLaunchFileDialogAction(const char* filePathStringId, const char* fileTypes)
    : m_filePathStringId(filePathStringId), m_fileTypes(fileTypes)
{
}

void CLaunchFileDialogAction::SetDefaultFolder(const char* path)
{
    m_defaultFolder = path;
    System::NormalizePath(m_defaultFolder);
}

bool CLaunchFileDialogAction::Connect(IAppModelConnect& model)
{
    Core::IMessageLog* log = GetMessageLog();
    bool found = true;
    // In this order: the file path string, the file name string, the two parameters.
    if (m_filePathStringId.GetLength() > 0) {
        m_filePathString = Dictionary::GetString(model, m_filePathStringId.GetString(), log, "writable string");
        // A miss does not stop the later lookups; it only keeps the answer false.
        found = m_filePathString != nullptr && found;
    }
    if (m_fileNameStringId.GetLength() > 0) {
        m_fileNameString = Dictionary::GetString(model, m_fileNameStringId.GetString(), log, "writable string");
        found = m_fileNameString != nullptr && found;
    }
    if (m_resultParamId.GetLength() > 0) {
        m_resultParam = Dictionary::GetParam(model, m_resultParamId.GetString(), log, "writable parameter");
        found = m_resultParam != nullptr && found;
    }
    if (m_rootPathIndexParamId.GetLength() > 0) {
        m_rootPathIndexParam = Dictionary::GetParam(model, m_rootPathIndexParamId.GetString(), log, "writable parameter");
        found = m_rootPathIndexParam != nullptr && found;
    }
    return found;
}

void CLaunchFileDialogAction::Disconnect()
{
    m_filePathString = nullptr;
    m_fileNameString = nullptr;
    m_resultParam = nullptr;
    m_rootPathIndexParam = nullptr;
}

bool CLaunchFileDialogAction::FindInitialFile(Core::CCharString& path, int index) const
{
    if (path.GetLength() == 0)
        return false;
    // An absolute path does not need the roots and is left unchanged; only its folder must exist.
    if (System::IsAbsolutePath(path.GetString())) {
        const std::unique_ptr<char[]> folder(System::GetFolderPath(path.GetString()));
        return System::FileExists(folder.get());
    }
    // The root recorded in the model is tried before the others, so a path that fits several roots
    // resolves to that one.
    if (index != -1 && JoinWhereFolderExists(path, m_roots.GetValueAt(index)))
        return true;
    for (int root = 0; root < m_roots.GetCount(); ++root)
        if (JoinWhereFolderExists(path, m_roots.GetValueAt(root)))
            return true;
    return false;
}

void CLaunchFileDialogAction::RunDialog(GUI::Dialogs::CFileDialog& dialog)
{
    dialog.SetFileMustExist(m_mustExist);
    int index = ReadIndex(m_rootPathIndexParam);
    // An index outside the list becomes -1, which makes FindInitialFile go straight to the search
    // through the roots.
    if (index < 0 || index >= m_roots.GetCount())
        index = -1;
    const Core::CCharString fileName(m_fileNameString != nullptr ? m_fileNameString->GetValue() : "");
    if (m_filePathString != nullptr) {
        Core::CCharString path(m_filePathString->GetValue());
        System::NormalizePath(path);
        const bool found = FindInitialFile(path, index);
        if (found)
            dialog.SetInitialFile(path.GetString());
        Core::CCharString folder;
        if (!found) {
            folder = m_defaultFolder;
            // The default folder wins; a root supplies the folder only when no default was set.
            if (folder.GetLength() == 0 && !m_roots.IsEmpty())
                folder = System::GetRootPath(m_roots, index);
        }
        if (folder.GetLength() > 0) {
            // A missing start folder is created before the dialog shows, so it exists even when no
            // file is chosen.
            if (!System::FileExists(folder.GetString()))
                System::CreateFolders(folder.GetString());
            dialog.SetInitialFolder(folder.GetString());
        }
        // A new name is proposed only when the file need not exist. The path gives its file name
        // but not its folder: with folder "D:/Work" and path "old/a.txt" the proposal is a.txt in
        // D:/Work. The separate file name is used when the path has none.
        if (!found && (path.GetLength() > 0 || fileName.GetLength() > 0) && !m_mustExist) {
            const std::unique_ptr<char[]> name(System::GetFileName(path.GetString()));
            Core::CCharString proposed(folder);
            System::AppendPathComponent(proposed, name[0] != '\0' ? name.get() : fileName.GetString());
            System::NormalizePath(proposed);
            dialog.SetInitialFile(proposed.GetString());
        }
    }
    dialog.AddFilter(m_fileTypes.GetString(), m_fileTypes.GetString());
    dialog.SetTitle(m_title.GetString());
    char* chosen = nullptr;
    const bool success = dialog.Show(nullptr, chosen) && chosen != nullptr;
    if (success) {
        // Takes ownership of the array the dialog handed over, so that it is freed after the
        // choice is written.
        const std::unique_ptr<char[]> owned(chosen);
        WriteChoice(chosen);
    }
    // Written last, so whatever reacts to the result finds the path, index and name already
    // updated. Without a choice it gets 0 and the other values keep what they had.
    if (m_resultParam != nullptr)
        WriteCaptured(*m_resultParam, success ? 1.0 : 0.0);
}

void CLaunchFileDialogAction::WriteChoice(const char* chosen)
{
    if (m_filePathString != nullptr || m_rootPathIndexParam != nullptr) {
        Core::CCharString path(chosen);
        // Rewrites path in place and answers the root's index, so it has to run before either
        // value is written, even when only one of them is wanted.
        const int root = System::MakePathRelativeToRoots(m_roots, path);
        // The index goes before the path, so whatever reacts to the new path reads the root that
        // belongs to it.
        if (m_rootPathIndexParam != nullptr)
            WriteCaptured(*m_rootPathIndexParam, root);
        if (m_filePathString != nullptr)
            m_filePathString->SetValue(path.GetString());
    }
    if (m_fileNameString != nullptr) {
        const std::unique_ptr<char[]> name(System::GetFileNameWithoutExtension(chosen));
        m_fileNameString->SetValue(name.get());
    }
}

} // namespace Zorvik::AppEngine::GUIActions
