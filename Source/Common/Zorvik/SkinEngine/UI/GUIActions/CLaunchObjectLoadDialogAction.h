#pragma once

#include "Zorvik/SkinEngine/CBaseCustomActionFactory.h"
#include "Zorvik/SkinEngine/UI/GUIActions/CLaunchObjectDialogAction.h"
#include "Zorvik/SkinEngine/UI/GUIActions/CLoadObjectAction.h"

namespace Zorvik::AppEngine::GUIActions {

// "DisplayObjectLoadDialog": an existing file chosen in an open dialog is loaded into the object.
class CLaunchObjectLoadDialogAction : public CLaunchObjectDialogAction {
public:
    explicit CLaunchObjectLoadDialogAction(const char* objectId) : m_inner(objectId, "") {}

    CLoadObjectAction& GetInner() { return m_inner; }

protected:
    ICustomAction& GetInnerAction() override { return m_inner; }
    CObjectFilePath& GetInnerFile() override { return m_inner.GetFile(); }
    std::unique_ptr<GUI::Dialogs::CFileDialog> MakeDialog() const override;

private:
    CLoadObjectAction m_inner;
};

class CLaunchObjectLoadDialogActionFactory : public CBaseCustomActionFactory {
public:
    ICustomAction* CreateAction(const Containers::IConstNamedAttributes& attributes) const override;
};

} // namespace Zorvik::AppEngine::GUIActions
