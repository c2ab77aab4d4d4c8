#pragma once

#include "Zorvik/DataModel/Controls/CActionControl.h"
#include "Zorvik/DataModel/GUIWidgets/CActionButtonUserControl.h"
#include "Zorvik/DataModel/GUIWidgets/CEnableFollower.h"
#include "Zorvik/DataModel/GUIWidgets/CPushableWidgetState.h"
#include "Zorvik/GUI/CLightWidget.h"
#include "Zorvik/Graphics/C2DGraphicsBase.h"

namespace Zorvik::DataModel::GUIWidgets {

// An action button that draws nothing: a transparent area, hit everywhere inside its size,
// enabled exactly while its action control is.
class CGUIInvisibleActionButton : public GUI::CLightWidget {
public:
    // The action is not owned; without one, connect the control later.
    explicit CGUIInvisibleActionButton(Objects::IConstAction* action = nullptr);
    ~CGUIInvisibleActionButton() override;

    using CLightWidget::GetGraphics;
    Graphics::I2DGraphics* GetGraphics() override { return &m_graphics; }
    GUI::IKeyboardTarget* GetKeyboardHandler() override { return &m_userControl; }
    GUI::IMouseTarget* GetMouseHandler() override { return &m_userControl; }

    Controls::CActionControl& GetActionControl() { return m_actionControl; }
    CPushableWidgetState& GetPushableState() { return m_state; }
    CActionButtonUserControl& GetUserControl() { return m_userControl; }

private:
    Controls::CActionControl m_actionControl;
    CPushableWidgetState m_state;
    Graphics::C2DEmptyGraphics m_graphics{true, true};
    CActionButtonUserControl m_userControl;
    CEnableFollower m_enableFollower;
};

} // namespace Zorvik::DataModel::GUIWidgets
