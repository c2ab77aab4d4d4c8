#pragma once

#include "Zorvik/DataModel/Controls/CParamControl.h"
#include "Zorvik/DataModel/GUIWidgets/CPushableImageWidgetGraphics.h"
#include "Zorvik/DataModel/GUIWidgets/CPushableWidgetState.h"
#include "Zorvik/DataModel/GUIWidgets/CToggleSwitchUserControl.h"
#include "Zorvik/GUI/CLightWidget.h"

namespace Zorvik::DataModel::GUIWidgets {

// A momentary switch over one parameter, drawn as the image of its pushable state. It only
// assembles its parts.
class CGUIImageParamToggleSwitch : public GUI::CLightWidget {
public:
    // The parameter is not owned; without one, connect the control later.
    explicit CGUIImageParamToggleSwitch(Objects::ICaptureParam* param = nullptr);
    ~CGUIImageParamToggleSwitch() override;

    using CLightWidget::GetGraphics;
    Graphics::I2DGraphics* GetGraphics() override { return &m_graphics; }
    GUI::IKeyboardTarget* GetKeyboardHandler() override { return &m_userControl; }
    GUI::IMouseTarget* GetMouseHandler() override { return &m_userControl; }

    Controls::CParamControl& GetControl() { return m_control; }
    CPushableWidgetState& GetPushableState() { return m_state; }
    CPushableImageWidgetGraphics& GetImageGraphics() { return m_graphics; }
    CToggleSwitchUserControl& GetUserControl() { return m_userControl; }

private:
    Controls::CParamControl m_control;
    CPushableWidgetState m_state;
    CPushableImageWidgetGraphics m_graphics;
    CToggleSwitchUserControl m_userControl;
};

} // namespace Zorvik::DataModel::GUIWidgets
