#pragma once

#include "Zorvik/DataModel/Controls/CParamControl.h"
#include "Zorvik/DataModel/GUIWidgets/CButtonUserControl.h"
#include "Zorvik/DataModel/GUIWidgets/CPushableWidgetState.h"
#include "Zorvik/GUI/CLightWidget.h"
#include "Zorvik/Graphics/C2DGraphicsBase.h"

namespace Zorvik::DataModel::GUIWidgets {

// A parameter button that draws nothing: a transparent area, hit everywhere inside its size,
// over a background other widgets paint.
class CGUIInvisibleParamButton : public GUI::CLightWidget {
public:
    // The parameter is not owned; without one, connect the control later.
    explicit CGUIInvisibleParamButton(Objects::ICaptureParam* param = nullptr);
    ~CGUIInvisibleParamButton() override;

    using CLightWidget::GetGraphics;
    Graphics::I2DGraphics* GetGraphics() override { return &m_graphics; }
    GUI::IKeyboardTarget* GetKeyboardHandler() override { return &m_userControl; }
    GUI::IMouseTarget* GetMouseHandler() override { return &m_userControl; }

    void SetLoop(bool loop) { m_userControl.SetLoop(loop); }
    bool IsLoop() const { return m_userControl.IsLoop(); }

    Controls::CParamControl& GetControl() { return m_control; }
    CPushableWidgetState& GetPushableState() { return m_state; }
    CButtonUserControl& GetUserControl() { return m_userControl; }

private:
    Controls::CParamControl m_control;
    CPushableWidgetState m_state;
    Graphics::C2DEmptyGraphics m_graphics{true, true};
    CButtonUserControl m_userControl;
};

} // namespace Zorvik::DataModel::GUIWidgets
