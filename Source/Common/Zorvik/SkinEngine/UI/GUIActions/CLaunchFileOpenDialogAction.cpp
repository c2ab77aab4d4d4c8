#include "Zorvik/SkinEngine/UI/GUIActions/CLaunchFileOpenDialogAction.h"

#include "Zorvik/GUI/Dialogs/CFileOpenDialog.h"

namespace Zorvik::AppEngine::GUIActions {

bool CLaunchFileOpenDialogAction::Execute()
{
    GUI::Dialogs::CFileOpenDialog dialog;
    SetMustExist(true);
    RunDialog(dialog);
    return true;
}

} // namespace Zorvik::AppEngine::GUIActions
