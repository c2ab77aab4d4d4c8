#pragma once

#include "Zorvik/SkinEngine/CBaseCustomActionFactory.h"

namespace Zorvik::AppEngine::GUIActions {

class CLaunchFileDialogAction;

// Reads the attributes the open and save dialog actions share; the derived factory makes the
// action itself.
class CLaunchFileDialogActionFactory : public CBaseCustomActionFactory {
public:
    ICustomAction* CreateAction(const Containers::IConstNamedAttributes& attributes) const override;

protected:
    virtual CLaunchFileDialogAction* CreateFileDialogAction(const Containers::IConstNamedAttributes& attributes,
                                                            const char* filePathStringId,
                                                            const char* fileTypes) const = 0;
};

class CLaunchFileOpenDialogActionFactory : public CLaunchFileDialogActionFactory {
protected:
    CLaunchFileDialogAction* CreateFileDialogAction(const Containers::IConstNamedAttributes& attributes,
                                                    const char* filePathStringId, const char* fileTypes) const override;
};

class CLaunchFileSaveDialogActionFactory : public CLaunchFileDialogActionFactory {
protected:
    CLaunchFileDialogAction* CreateFileDialogAction(const Containers::IConstNamedAttributes& attributes,
                                                    const char* filePathStringId, const char* fileTypes) const override;
};

} // namespace Zorvik::AppEngine::GUIActions
