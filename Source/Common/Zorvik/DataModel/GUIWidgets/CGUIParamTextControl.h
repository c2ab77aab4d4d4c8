#pragma once

#include "Zorvik/DataModel/Controls/CParamControl.h"
#include "Zorvik/DataModel/Controls/CParamTextViewer.h"
#include "Zorvik/DataModel/GUIWidgets/CParamKnobKeyboardControl.h"
#include "Zorvik/DataModel/GUIWidgets/CParamKnobMouseControl.h"
#include "Zorvik/DataModel/GUIWidgets/CPushableWidgetState.h"
#include "Zorvik/DataModel/GUIWidgets/CTextControlGraphics.h"
#include "Zorvik/GUI/CLightWidget.h"

namespace Zorvik::DataModel::GUIWidgets {

// A parameter's value as text that behaves as a knob: dragged 60 pixels up over the whole
// range, the wheel, the keys, a reset by Alt, the right button or "d", the fine-edit dialog
// by a double click or "e". The text takes the colour of the pushable state (every state in
// the window-text colour until set) and the widget the size of its text.
class CGUIParamTextControl : public GUI::CLightWidget {
public:
    // The parameter is not owned; without one, connect the control and the viewer later.
    // A transparent control draws no background; an opaque one fills with the window colour.
    CGUIParamTextControl(Objects::ICaptureParam* param, bool transparent);
    ~CGUIParamTextControl() override;

    using CLightWidget::GetGraphics;
    Graphics::I2DGraphics* GetGraphics() override { return &m_graphics; }
    GUI::IKeyboardTarget* GetKeyboardHandler() override { return &m_keyboardControl; }
    GUI::IMouseTarget* GetMouseHandler() override { return &m_mouseControl; }

    // The pointer travel, and the keyboard's, over the whole range.
    void SetPixelRange(int pixels);
    // The drag axis: true horizontal, false vertical.
    void SetHorizontal(bool horizontal) { m_mouseControl.SetHorizontal(horizontal); }
    // The text colour of a pushable state value 0 to 4; another index is ignored.
    void SetStateTextColor(int state, const Graphics::CRGBColor& color) { m_graphics.SetStateTextColor(state, color); }

    Controls::CParamControl& GetControl() { return m_control; }
    Controls::CParamTextViewer& GetTextViewer() { return m_textViewer; }
    CPushableWidgetState& GetPushableState() { return m_state; }
    CTextControlGraphics& GetTextGraphics() { return m_graphics; }
    CParamKnobMouseControl& GetMouseControl() { return m_mouseControl; }

private:
    Controls::CParamControl m_control;
    Controls::CParamTextViewer m_textViewer;
    CPushableWidgetState m_state;
    CTextControlGraphics m_graphics;
    CParamKnobMouseControl m_mouseControl;
    CParamKnobKeyboardControl m_keyboardControl;
};

} // namespace Zorvik::DataModel::GUIWidgets
