#pragma once

#include "Zorvik/Core/CCharString.h"
#include "Zorvik/DataModel/Objects/CaptureInterfaces.h"
#include "Zorvik/SkinEngine/CBaseCustomAction.h"
#include "Zorvik/SkinEngine/CBaseCustomActionFactory.h"
#include "Zorvik/System/RootPaths.h"

namespace Zorvik::AppEngine::GUIActions {

// "OpenDirectory": opens the folder of a path (the folder itself, or a file's folder) in the
// desktop's file manager; a relative path is looked for under the roots.
class COpenDirectoryAction : public CBaseCustomAction {
public:
    COpenDirectoryAction(const char* path, const char* pathStringId) : m_path(path), m_pathStringId(pathStringId) {}

    System::CRootPathList& GetRoots() { return m_roots; }
    // Always true: a missing string leaves the path of the attribute.
    bool Connect(IAppModelConnect& model) override;
    void Disconnect() override { m_pathString = nullptr; }
    bool Execute() override;

private:
    // The last text read from the string, kept for runs without it.
    Core::CCharString m_path;
    Core::CCharString m_pathStringId;
    System::CRootPathList m_roots;
    DataModel::Objects::IConstCaptureString* m_pathString = nullptr;
};

class COpenDirectoryActionFactory : public CBaseCustomActionFactory {
public:
    ICustomAction* CreateAction(const Containers::IConstNamedAttributes& attributes) const override;
};

} // namespace Zorvik::AppEngine::GUIActions
