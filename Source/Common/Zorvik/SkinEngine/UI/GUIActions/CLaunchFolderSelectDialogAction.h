#pragma once

#include "Zorvik/Core/CCharString.h"
#include "Zorvik/DataModel/Objects/CaptureInterfaces.h"
#include "Zorvik/SkinEngine/CBaseCustomAction.h"
#include "Zorvik/SkinEngine/CBaseCustomActionFactory.h"
#include "Zorvik/System/RootPaths.h"

namespace Zorvik::AppEngine::GUIActions {

// "DisplayFolderSelectDialog": starts in the folder a model string names (resolved against the
// roots) and stores the chosen folder there, relative to the root it lies under. Without a
// string the dialog still opens and the choice is dropped.
class CLaunchFolderSelectDialogAction : public CBaseCustomAction {
public:
    explicit CLaunchFolderSelectDialogAction(const char* filePathStringId) : m_filePathStringId(filePathStringId) {}

    System::CRootPathList& GetRoots() { return m_roots; }
    // False when the string named is missing.
    bool Connect(IAppModelConnect& model) override;
    void Disconnect() override { m_folderPathString = nullptr; }
    bool Execute() override;

private:
    System::CRootPathList m_roots;
    DataModel::Objects::ICaptureString* m_folderPathString = nullptr;
    Core::CCharString m_filePathStringId;
};

class CLaunchFolderSelectDialogActionFactory : public CBaseCustomActionFactory {
public:
    ICustomAction* CreateAction(const Containers::IConstNamedAttributes& attributes) const override;
};

} // namespace Zorvik::AppEngine::GUIActions
