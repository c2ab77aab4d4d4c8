#pragma once

#include "Zorvik/SkinEngine/CBaseCustomActionFactory.h"
#include "Zorvik/SkinEngine/UI/GUIActions/CLaunchObjectDialogAction.h"
#include "Zorvik/SkinEngine/UI/GUIActions/CSaveObjectAction.h"

namespace Zorvik::AppEngine::GUIActions {

// "DisplayObjectSaveDialog": the object is written to the file chosen in a save dialog, whose
// default extension is the first file type's.
class CLaunchObjectSaveDialogAction : public CLaunchObjectDialogAction {
public:
    explicit CLaunchObjectSaveDialogAction(const char* objectId) : m_inner(objectId, "") {}

    CSaveObjectAction& GetInner() { return m_inner; }
    // Works the default extension out again first.
    bool Connect(IAppModelConnect& model) override;

protected:
    ICustomAction& GetInnerAction() override { return m_inner; }
    CObjectFilePath& GetInnerFile() override { return m_inner.GetFile(); }
    std::unique_ptr<GUI::Dialogs::CFileDialog> MakeDialog() const override;

private:
    CSaveObjectAction m_inner;
    Core::CCharString m_defaultExtension;
};

class CLaunchObjectSaveDialogActionFactory : public CBaseCustomActionFactory {
public:
    ICustomAction* CreateAction(const Containers::IConstNamedAttributes& attributes) const override;
};

} // namespace Zorvik::AppEngine::GUIActions
