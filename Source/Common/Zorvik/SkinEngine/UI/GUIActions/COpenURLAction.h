#pragma once

#include "Zorvik/Core/CCharString.h"
#include "Zorvik/DataModel/Objects/CaptureInterfaces.h"
#include "Zorvik/SkinEngine/CBaseCustomAction.h"
#include "Zorvik/SkinEngine/CBaseCustomActionFactory.h"
#include "Zorvik/System/RootPaths.h"

#include <string>

namespace Zorvik::AppEngine::GUIActions {

// "OpenUrl": hands a web address, a document or a folder to the desktop, or to an application
// as its argument. With roots a relative target is looked for under them, the indexed root
// first. The attributes are trusted as the skin is; texts from model strings, which presets and
// hosts can fill, are not: such a target must be a web or mail address or lie inside the
// module's data folder or a root, and such an application may only be "explorer.exe". Anything
// else is logged as a warning and nothing starts.
class COpenURLAction : public CBaseCustomAction {
public:
    struct CAttributes {
        Core::CCharString url;
        Core::CCharString application;
        Core::CCharString urlStringId;
        Core::CCharString applicationStringId;
        Core::CCharString rootPathIndexParamId;
    };

    // The log (not owned, may be null) hears about refused texts when the action runs.
    COpenURLAction(const CAttributes& attributes, Core::IMessageLog* runLog)
        : m_url(attributes.url), m_application(attributes.application), m_urlStringId(attributes.urlStringId),
          m_applicationStringId(attributes.applicationStringId),
          m_rootPathIndexParamId(attributes.rootPathIndexParamId), m_runLog(runLog)
    {
    }

    System::CRootPathList& GetRoots() { return m_roots; }
    // Always true: whatever is missing leaves the attribute's text.
    bool Connect(IAppModelConnect& model) override;
    void Disconnect() override;
    bool Execute() override;

private:
    // The target a string's text may open (made absolute); empty when it may open nothing.
    std::string GetAllowedTarget(const char* target) const;
    void Warn(const std::string& text) const;

    // The last texts read from the strings, kept for runs without them.
    Core::CCharString m_url;
    Core::CCharString m_application;
    Core::CCharString m_urlStringId;
    Core::CCharString m_applicationStringId;
    Core::CCharString m_rootPathIndexParamId;
    System::CRootPathList m_roots;
    DataModel::Objects::IConstCaptureString* m_urlString = nullptr;
    DataModel::Objects::IConstCaptureString* m_applicationString = nullptr;
    DataModel::Objects::IConstCaptureParam* m_rootPathIndexParam = nullptr;
    bool m_urlFromString = false;
    bool m_applicationFromString = false;
    Core::IMessageLog* m_runLog;
};

class COpenURLActionFactory : public CBaseCustomActionFactory {
public:
    // The action warns in the factory's log.
    ICustomAction* CreateAction(const Containers::IConstNamedAttributes& attributes) const override;
};

} // namespace Zorvik::AppEngine::GUIActions
