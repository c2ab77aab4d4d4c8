#include "Zorvik/SkinEngine/UI/GUIActions/RegisterGUIActions.h"

#include "Zorvik/SkinEngine/CSkinModelFactory.h"
#include "Zorvik/SkinEngine/UI/GUIActions/CLaunchFileDialogActionFactory.h"
#include "Zorvik/SkinEngine/UI/GUIActions/CLaunchFolderSelectDialogAction.h"
#include "Zorvik/SkinEngine/UI/GUIActions/COpenDirectoryAction.h"
#include "Zorvik/SkinEngine/UI/GUIActions/COpenURLAction.h"
#include "Zorvik/SkinEngine/UI/GUIActions/CShowMessageBoxAction.h"

namespace Zorvik::AppEngine::GUIActions {

void RegisterGUIActions(CSkinModelFactory& modelFactory)
{
    modelFactory.AddBuilderActionFactory("DisplayFileOpenDialog", new CLaunchFileOpenDialogActionFactory, true);
    modelFactory.AddBuilderActionFactory("DisplayFileSaveDialog", new CLaunchFileSaveDialogActionFactory, true);
    modelFactory.AddBuilderActionFactory("DisplayFolderSelectDialog", new CLaunchFolderSelectDialogActionFactory, true);
    modelFactory.AddBuilderActionFactory("DisplayMessageBox", new CShowMessageBoxActionFactory, true);
    modelFactory.AddBuilderActionFactory("OpenUrl", new COpenURLActionFactory, true);
    modelFactory.AddBuilderActionFactory("OpenDirectory", new COpenDirectoryActionFactory, true);
}

} // namespace Zorvik::AppEngine::GUIActions
