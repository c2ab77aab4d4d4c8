#pragma once

#include "Zorvik/DataModel/Controls/CParamControl.h"
#include "Zorvik/DataModel/GUIWidgets/CButtonUserControl.h"
#include "Zorvik/DataModel/GUIWidgets/CParamKnobGraphics.h"
#include "Zorvik/DataModel/GUIWidgets/CPushableWidgetState.h"
#include "Zorvik/GUI/CLightWidget.h"

namespace Zorvik::DataModel::GUIWidgets {

// A button that moves one parameter to its next position at each click, drawn as the film-strip
// frame of the position in the image of its pushable state. It only assembles its parts.
class CGUIImageParamButton : public GUI::CLightWidget {
public:
    // The parameter is not owned; without one, connect the control later.
    explicit CGUIImageParamButton(Objects::ICaptureParam* param = nullptr);
    ~CGUIImageParamButton() override;

    using CLightWidget::GetGraphics;
    Graphics::I2DGraphics* GetGraphics() override { return &m_graphics; }
    GUI::IKeyboardTarget* GetKeyboardHandler() override { return &m_userControl; }
    GUI::IMouseTarget* GetMouseHandler() override { return &m_userControl; }

    void SetLoop(bool loop) { m_userControl.SetLoop(loop); }
    bool IsLoop() const { return m_userControl.IsLoop(); }

    Controls::CParamControl& GetControl() { return m_control; }
    CPushableWidgetState& GetPushableState() { return m_state; }
    CParamKnobGraphics& GetKnobGraphics() { return m_graphics; }
    CButtonUserControl& GetUserControl() { return m_userControl; }

private:
    Controls::CParamControl m_control;
    CPushableWidgetState m_state;
    CParamKnobGraphics m_graphics;
    CButtonUserControl m_userControl;
};

} // namespace Zorvik::DataModel::GUIWidgets
