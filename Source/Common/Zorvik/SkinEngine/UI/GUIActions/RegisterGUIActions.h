#pragma once

namespace Zorvik::AppEngine {
class CSkinModelFactory;
}

namespace Zorvik::AppEngine::GUIActions {

// Gives the model factory (which owns them) the factories of the skin builder's GUI actions:
// file, folder and message dialogs, URLs and folders, then the object actions: object file
// dialogs, copy and paste, load and save. A host's action type of the same name comes first.
void RegisterGUIActions(CSkinModelFactory& modelFactory);

} // namespace Zorvik::AppEngine::GUIActions
