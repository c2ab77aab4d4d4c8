#pragma once

#include "Zorvik/SkinEngine/UI/GUIActions/CLaunchFileDialogAction.h"

namespace Zorvik::AppEngine::GUIActions {

// "DisplayFileSaveDialog": proposes a file name and gives the dialog the first file type's
// extension as its default.
class CLaunchFileSaveDialogAction : public CLaunchFileDialogAction {
public:
    using CLaunchFileDialogAction::CLaunchFileDialogAction;

    // Works the default extension out again, then looks the objects up.
    bool Connect(IAppModelConnect& model) override;
    bool Execute() override;

private:
    Core::CCharString m_defaultExtension;
};

} // namespace Zorvik::AppEngine::GUIActions
