#include "Zorvik/SkinEngine/UI/GUIActions/CLaunchFileSaveDialogAction.h"

#include "Zorvik/Core/CCharStringTokenizer.h"
#include "Zorvik/GUI/Dialogs/CFileSaveDialog.h"

namespace Zorvik::AppEngine::GUIActions {

bool CLaunchFileSaveDialogAction::Connect(IAppModelConnect& model)
{
    Core::CCharStringTokenizer types(GetFileTypes(), ';');
    types.First();
    if (!types.IsAtEnd()) {
        m_defaultExtension = types;
        m_defaultExtension.ReplaceAll("*.", "");
    }
    return CLaunchFileDialogAction::Connect(model);
}

bool CLaunchFileSaveDialogAction::Execute()
{
    GUI::Dialogs::CFileSaveDialog dialog;
    if (m_defaultExtension.GetLength() > 0)
        dialog.SetDefaultExtension(m_defaultExtension.GetString());
    RunDialog(dialog);
    return true;
}

} // namespace Zorvik::AppEngine::GUIActions
