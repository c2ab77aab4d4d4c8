/*
 * Fills the skin model factory with the builder actions, pairing an action name with a new factory
 * object. The names are plain strings and do not always follow the class names, so look an action
 * up here by its string. A further action takes its header above and one more line in the
 * function.
 */
#include "Zorvik/SkinEngine/UI/GUIActions/RegisterGUIActions.h"

#include "Zorvik/SkinEngine/CSkinModelFactory.h"
#include "Zorvik/SkinEngine/UI/GUIActions/CCopyObjectAction.h"
#include "Zorvik/SkinEngine/UI/GUIActions/CLaunchFileDialogActionFactory.h"
#include "Zorvik/SkinEngine/UI/GUIActions/CLaunchFolderSelectDialogAction.h"
#include "Zorvik/SkinEngine/UI/GUIActions/CLaunchObjectLoadDialogAction.h"
#include "Zorvik/SkinEngine/UI/GUIActions/CLaunchObjectSaveDialogAction.h"
#include "Zorvik/SkinEngine/UI/GUIActions/CLoadObjectAction.h"
#include "Zorvik/SkinEngine/UI/GUIActions/COpenDirectoryAction.h"
#include "Zorvik/SkinEngine/UI/GUIActions/COpenURLAction.h"
#include "Zorvik/SkinEngine/UI/GUIActions/CPasteObjectAction.h"
#include "Zorvik/SkinEngine/UI/GUIActions/CSaveObjectAction.h"
#include "Zorvik/SkinEngine/UI/GUIActions/CShowMessageBoxAction.h"

namespace Zorvik::AppEngine::GUIActions {

// No pointer to the new factories is kept here, so nothing in this function can free or reach them
// later. A second call would create and hand over another twelve.
void RegisterGUIActions(CSkinModelFactory& modelFactory)
{
    // The name says "Display" where the class says "Launch": "DisplayFileOpenDialog" leads to
    // CLaunchFileOpenDialogActionFactory.
    modelFactory.AddBuilderActionFactory("DisplayFileOpenDialog", new CLaunchFileOpenDialogActionFactory, true);
    modelFactory.AddBuilderActionFactory("DisplayFileSaveDialog", new CLaunchFileSaveDialogActionFactory, true);
    modelFactory.AddBuilderActionFactory("DisplayFolderSelectDialog", new CLaunchFolderSelectDialogActionFactory, true);
    modelFactory.AddBuilderActionFactory("DisplayMessageBox", new CShowMessageBoxActionFactory, true);
    modelFactory.AddBuilderActionFactory("OpenUrl", new COpenURLActionFactory, true);
    modelFactory.AddBuilderActionFactory("OpenDirectory", new COpenDirectoryActionFactory, true);
    modelFactory.AddBuilderActionFactory("DisplayObjectLoadDialog", new CLaunchObjectLoadDialogActionFactory, true);
    modelFactory.AddBuilderActionFactory("DisplayObjectSaveDialog", new CLaunchObjectSaveDialogActionFactory, true);
    // These four work on the object directly, without the dialogs registered just above.
    modelFactory.AddBuilderActionFactory("CopyObject", new CCopyObjectActionFactory, true);
    modelFactory.AddBuilderActionFactory("PasteObject", new CPasteObjectActionFactory, true);
    modelFactory.AddBuilderActionFactory("LoadObject", new CLoadObjectActionFactory, true);
    modelFactory.AddBuilderActionFactory("SaveObject", new CSaveObjectActionFactory, true);
}

} // namespace Zorvik::AppEngine::GUIActions
