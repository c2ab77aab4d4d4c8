#include "Zorvik/SkinEngine/UI/GUIActions/CLaunchFolderSelectDialogAction.h"

#include "Zorvik/GUI/Dialogs/CFolderSelectDialog.h"
#include "Zorvik/DataModel/AppEngine/IConstAppObjectsDictionary.h"
#include "Zorvik/SkinEngine/UI/GUIActions/GUIActionValues.h"
#include "Zorvik/System/PathFunctions.h"

#include <memory>

namespace Zorvik::AppEngine::GUIActions {

bool CLaunchFolderSelectDialogAction::Connect(IAppModelConnect& model)
{
    if (m_filePathStringId.GetLength() == 0)
        return true;
    m_folderPathString =
        IConstAppObjectsDictionary::GetString(model, m_filePathStringId.GetString(), GetMessageLog(), "writable string");
    return m_folderPathString != nullptr;
}

bool CLaunchFolderSelectDialogAction::Execute()
{
    GUI::Dialogs::CFolderSelectDialog dialog;
    if (m_folderPathString != nullptr) {
        Core::CCharString folder(m_folderPathString->GetValue());
        System::NormalizePath(folder);
        System::MakePathAbsoluteFromRoots(m_roots, folder, true, -1);
        dialog.SetInitialFolder(folder.GetString());
    }
    char* chosen = nullptr;
    if (dialog.Show(nullptr, chosen) && chosen != nullptr) {
        const std::unique_ptr<char[]> owned(chosen);
        if (m_folderPathString != nullptr) {
            Core::CCharString path(chosen);
            System::MakePathRelativeToRoots(m_roots, path);
            m_folderPathString->SetValue(path.GetString());
        }
    }
    return true;
}

ICustomAction* CLaunchFolderSelectDialogActionFactory::CreateAction(
    const Containers::IConstNamedAttributes& attributes) const
{
    auto* action = new CLaunchFolderSelectDialogAction(ReadTextAttribute(attributes, "file_path_string_id").GetString());
    ReadRootPathAttribute(attributes, action->GetRoots());
    return action;
}

} // namespace Zorvik::AppEngine::GUIActions
