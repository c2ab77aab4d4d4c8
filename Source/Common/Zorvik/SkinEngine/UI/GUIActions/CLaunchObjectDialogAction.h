#pragma once

#include "Zorvik/Core/CCharString.h"
#include "Zorvik/DataModel/Objects/CaptureInterfaces.h"
#include "Zorvik/SkinEngine/CBaseCustomAction.h"

#include <memory>

namespace Zorvik::Containers {
class IConstNamedAttributes;
}

namespace Zorvik::GUI::Dialogs {
class CFileDialog;
}

namespace Zorvik::AppEngine::GUIActions {

class CObjectFilePath;

// What the object load and save dialogs share: the dialog opens in the default folder (made
// when missing) with the file types as its one filter; a chosen file goes to the inner load or
// save action, and the result parameter tells whether a file was chosen.
class CLaunchObjectDialogAction : public CBaseCustomAction {
public:
    // "title", "default_path", "result_param_id" and "file_types" ("*" when missing).
    void ReadAttributes(const Containers::IConstNamedAttributes& attributes);

    // The inner action's connection (its failures unreported), then the result parameter.
    bool Connect(IAppModelConnect& model) override;
    void Disconnect() override;
    bool Execute() override;

protected:
    const Core::CCharString& GetFileTypes() const { return m_fileTypes; }
    virtual ICustomAction& GetInnerAction() = 0;
    virtual CObjectFilePath& GetInnerFile() = 0;
    // The open or save dialog, set up for this action's kind.
    virtual std::unique_ptr<GUI::Dialogs::CFileDialog> MakeDialog() const = 0;

private:
    Core::CCharString m_title;
    Core::CCharString m_defaultPath;
    Core::CCharString m_resultParamId;
    Core::CCharString m_fileTypes = "*";
    DataModel::Objects::ICaptureParam* m_resultParam = nullptr;
};

} // namespace Zorvik::AppEngine::GUIActions
