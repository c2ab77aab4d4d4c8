#pragma once

#include "Zorvik/Core/CCharString.h"
#include "Zorvik/DataModel/Objects/CaptureInterfaces.h"
#include "Zorvik/SkinEngine/CBaseCustomAction.h"
#include "Zorvik/SkinEngine/CBaseCustomActionFactory.h"

namespace Zorvik::DataModel::Objects {
class IConstAction;
}

namespace Zorvik::AppEngine::GUIActions {

// "DisplayMessageBox": a modal box with up to four buttons of the skin's texts and an optional
// time-out. The index of the button that closed it (the close button's when none did, else -1)
// goes to the result parameter, and that button's action runs.
class CShowMessageBoxAction : public CBaseCustomAction {
public:
    static constexpr int maxButtons = 4;

    struct CButton {
        Core::CCharString text;
        Core::CCharString actionId;
    };

    CShowMessageBoxAction(const char* title, const char* message) : m_title(title), m_message(message) {}

    // Texts of the buttons shown (consecutive from the first) and the ids of the four actions.
    void SetButtons(const CButton (&buttons)[maxButtons], int count);
    void SetCloseButton(int index) { m_closeButton = index; }
    void SetStyle(int style) { m_style = style; }
    // Seconds; 0 or below for none.
    void SetTimeOut(int seconds) { m_timeOut = seconds; }
    void SetResultParamId(const char* id) { m_resultParamId = id; }

    // False when a button's action or the result parameter is missing.
    bool Connect(IAppModelConnect& model) override;
    void Disconnect() override;
    bool Execute() override;

private:
    CButton m_buttons[maxButtons];
    int m_buttonCount = 0;
    int m_closeButton = -1;
    int m_style = 1;
    int m_timeOut = -1;
    Core::CCharString m_resultParamId;
    DataModel::Objects::IConstAction* m_buttonActions[maxButtons] = {};
    DataModel::Objects::ICaptureParam* m_resultParam = nullptr;
    Core::CCharString m_title;
    Core::CCharString m_message;
};

class CShowMessageBoxActionFactory : public CBaseCustomActionFactory {
public:
    ICustomAction* CreateAction(const Containers::IConstNamedAttributes& attributes) const override;
};

} // namespace Zorvik::AppEngine::GUIActions
