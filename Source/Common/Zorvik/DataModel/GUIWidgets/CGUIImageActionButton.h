#pragma once

#include "Zorvik/DataModel/Controls/CActionControl.h"
#include "Zorvik/DataModel/GUIWidgets/CActionButtonUserControl.h"
#include "Zorvik/DataModel/GUIWidgets/CEnableFollower.h"
#include "Zorvik/DataModel/GUIWidgets/CPushableImageWidgetGraphics.h"
#include "Zorvik/DataModel/GUIWidgets/CPushableWidgetState.h"
#include "Zorvik/GUI/CLightWidget.h"

namespace Zorvik::DataModel::GUIWidgets {

// A push button that runs an action, drawn as the image of its pushable state; it is enabled
// exactly while its action control is. It only assembles its parts.
class CGUIImageActionButton : public GUI::CLightWidget {
public:
    // The action is not owned; without one, connect the control later.
    explicit CGUIImageActionButton(Objects::IConstAction* action = nullptr);
    ~CGUIImageActionButton() override;

    using CLightWidget::GetGraphics;
    Graphics::I2DGraphics* GetGraphics() override { return &m_graphics; }
    GUI::IKeyboardTarget* GetKeyboardHandler() override { return &m_userControl; }
    GUI::IMouseTarget* GetMouseHandler() override { return &m_userControl; }

    Controls::CActionControl& GetActionControl() { return m_actionControl; }
    CPushableWidgetState& GetPushableState() { return m_state; }
    CPushableImageWidgetGraphics& GetImageGraphics() { return m_graphics; }
    CActionButtonUserControl& GetUserControl() { return m_userControl; }

private:
    Controls::CActionControl m_actionControl;
    CPushableWidgetState m_state;
    CPushableImageWidgetGraphics m_graphics;
    CActionButtonUserControl m_userControl;
    CEnableFollower m_enableFollower;
};

} // namespace Zorvik::DataModel::GUIWidgets
