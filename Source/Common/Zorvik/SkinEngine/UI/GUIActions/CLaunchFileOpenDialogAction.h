#pragma once

#include "Zorvik/SkinEngine/UI/GUIActions/CLaunchFileDialogAction.h"

namespace Zorvik::AppEngine::GUIActions {

// "DisplayFileOpenDialog": the chosen file must exist.
class CLaunchFileOpenDialogAction : public CLaunchFileDialogAction {
public:
    using CLaunchFileDialogAction::CLaunchFileDialogAction;

    bool Execute() override;
};

} // namespace Zorvik::AppEngine::GUIActions
