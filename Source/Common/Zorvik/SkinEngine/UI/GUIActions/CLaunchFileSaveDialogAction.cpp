#include "Zorvik/SkinEngine/UI/GUIActions/CLaunchFileSaveDialogAction.h"

#include "Zorvik/GUI/Dialogs/CFileSaveDialog.h"
#include "Zorvik/SkinEngine/UI/GUIActions/GUIActionValues.h"

namespace Zorvik::AppEngine::GUIActions {

bool CLaunchFileSaveDialogAction::Connect(IAppModelConnect& model)
{
    m_defaultExtension = GetDefaultExtension(GetFileTypes());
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
