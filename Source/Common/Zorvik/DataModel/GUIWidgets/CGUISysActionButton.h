#pragma once

#include "Zorvik/Core/TCommand.h"
#include "Zorvik/DataModel/Controls/CActionControl.h"
#include "Zorvik/GUI/Widgets/CButton.h"

namespace Zorvik::DataModel::GUIWidgets {

// A push button bound to an action (not owned): its caption is the action's name, it is
// enabled while the action is, and a click runs the action when it is enabled. Without an
// action it is disabled and shows no caption.
class CGUISysActionButton : public GUI::Widgets::CButton {
public:
    explicit CGUISysActionButton(Objects::IConstAction* action = nullptr);
    ~CGUISysActionButton() override;

    // Connect the skin's action through it.
    Controls::CActionControl actionControl;

protected:
    void OnClicked() override;

private:
    void OnActionInfoChanged();
    void OnActionEnableChanged();

    Core::TCommand<CGUISysActionButton, void> m_infoListener;
    Core::TCommand<CGUISysActionButton, void> m_enableListener;
};

} // namespace Zorvik::DataModel::GUIWidgets
