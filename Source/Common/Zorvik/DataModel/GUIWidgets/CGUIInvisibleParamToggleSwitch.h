#pragma once

#include "Zorvik/DataModel/Controls/CParamControl.h"
#include "Zorvik/DataModel/GUIWidgets/CPushableWidgetState.h"
#include "Zorvik/DataModel/GUIWidgets/CToggleSwitchUserControl.h"
#include "Zorvik/GUI/CLightWidget.h"
#include "Zorvik/Graphics/C2DGraphicsBase.h"

namespace Zorvik::DataModel::GUIWidgets {

// A momentary parameter switch that draws nothing: a transparent area, hit everywhere inside its
// size.
class CGUIInvisibleParamToggleSwitch : public GUI::CLightWidget {
public:
    // The parameter is not owned; without one, connect the control later.
    explicit CGUIInvisibleParamToggleSwitch(Objects::ICaptureParam* param = nullptr);
    ~CGUIInvisibleParamToggleSwitch() override;

    using CLightWidget::GetGraphics;
    Graphics::I2DGraphics* GetGraphics() override { return &m_graphics; }
    GUI::IKeyboardTarget* GetKeyboardHandler() override { return &m_userControl; }
    GUI::IMouseTarget* GetMouseHandler() override { return &m_userControl; }

    Controls::CParamControl& GetControl() { return m_control; }
    CPushableWidgetState& GetPushableState() { return m_state; }
    CToggleSwitchUserControl& GetUserControl() { return m_userControl; }

private:
    Controls::CParamControl m_control;
    CPushableWidgetState m_state;
    Graphics::C2DEmptyGraphics m_graphics{true, true};
    CToggleSwitchUserControl m_userControl;
};

} // namespace Zorvik::DataModel::GUIWidgets
