#pragma once

#include "Zorvik/DataModel/Controls/CParamControl.h"
#include "Zorvik/DataModel/GUIWidgets/CParamKnobGraphics.h"
#include "Zorvik/DataModel/GUIWidgets/CParamKnobKeyboardControl.h"
#include "Zorvik/DataModel/GUIWidgets/CParamKnobMouseControl.h"
#include "Zorvik/DataModel/GUIWidgets/CPushableWidgetState.h"
#include "Zorvik/GUI/CLightWidget.h"

namespace Zorvik::DataModel::GUIWidgets {

// A knob: one parameter shown as a frame of a film strip, changed by dragging, the wheel and
// keys. It only assembles its parts: the parameter control, the pushable state, the film-strip
// graphics and the mouse and keyboard controls.
class CGUIImageParamKnob : public GUI::CLightWidget {
public:
    // The parameter is not owned; without one, connect the control later.
    explicit CGUIImageParamKnob(Objects::ICaptureParam* param = nullptr);
    ~CGUIImageParamKnob() override;

    using CLightWidget::GetGraphics;
    Graphics::I2DGraphics* GetGraphics() override { return &m_graphics; }
    GUI::IKeyboardTarget* GetKeyboardHandler() override { return &m_keyboardControl; }
    GUI::IMouseTarget* GetMouseHandler() override { return &m_mouseControl; }

    // The pointer travel, and the keyboard's, over the whole range.
    void SetPixelRange(int pixels);
    // The drag axis: true horizontal, false vertical.
    void SetHorizontal(bool horizontal);

    Controls::CParamControl& GetControl() { return m_control; }
    CPushableWidgetState& GetPushableState() { return m_state; }
    CParamKnobGraphics& GetKnobGraphics() { return m_graphics; }
    CParamKnobMouseControl& GetMouseControl() { return m_mouseControl; }

private:
    Controls::CParamControl m_control;
    CPushableWidgetState m_state;
    CParamKnobGraphics m_graphics;
    CParamKnobMouseControl m_mouseControl;
    CParamKnobKeyboardControl m_keyboardControl;
};

} // namespace Zorvik::DataModel::GUIWidgets
