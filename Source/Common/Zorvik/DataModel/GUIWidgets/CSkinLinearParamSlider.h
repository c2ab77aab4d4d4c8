#pragma once

#include "Zorvik/Core/TCommand.h"
#include "Zorvik/DataModel/Controls/CParamControl.h"
#include "Zorvik/DataModel/GUIWidgets/CParamKnobKeyboardControl.h"
#include "Zorvik/DataModel/GUIWidgets/CParamSliderMouseTarget.h"
#include "Zorvik/DataModel/GUIWidgets/CPushableWidgetState.h"
#include "Zorvik/DataModel/GUIWidgets/CSkinParamLinearSliderGraphics.h"
#include "Zorvik/GUI/CLightWidget.h"

namespace Zorvik::DataModel::GUIWidgets {

// A parameter shown as a bar with a thumb that follows the pointer one to one: the pointer
// travel over the whole range is the bar's running length, taken again whenever the bar is
// resized. A press on the track away from the thumb jumps there first. It only assembles its
// parts: the parameter control, the pushable state (the pushed flag only, the pictures follow
// the widget's own state), the graphics and the mouse and keyboard controls.
class CSkinLinearParamSlider : public GUI::CLightWidget {
public:
    // The parameter is not owned; without one, connect the control later.
    explicit CSkinLinearParamSlider(Objects::ICaptureParam* param = nullptr);
    ~CSkinLinearParamSlider() override;

    using CLightWidget::GetGraphics;
    Graphics::I2DGraphics* GetGraphics() override { return &m_graphics; }
    GUI::IKeyboardTarget* GetKeyboardHandler() override { return &m_keyboardControl; }
    GUI::IMouseTarget* GetMouseHandler() override { return &m_mouseTarget; }

    // The bar's axis and the drag's together: true horizontal, false vertical.
    void SetHorizontal(bool horizontal);
    // The pointer travel, and the keyboard's, over the whole range, until the bar is resized.
    void SetPixelRange(int pixels);
    // Makes the bar's running length the pixel range; a bar without one turns dragging off.
    virtual void UpdatePixelRange();

    Controls::CParamControl& GetControl() { return m_control; }
    CPushableWidgetState& GetPushableState() { return m_state; }
    CSkinParamLinearSliderGraphics& GetSliderGraphics() { return m_graphics; }
    CParamSliderMouseTarget& GetMouseControl() { return m_mouseTarget; }

private:
    Controls::CParamControl m_control;
    CPushableWidgetState m_state;
    CSkinParamLinearSliderGraphics m_graphics;
    CParamSliderMouseTarget m_mouseTarget;
    CParamKnobKeyboardControl m_keyboardControl;
    Core::TCommand<CSkinLinearParamSlider, void> m_barSizeCommand{this, &CSkinLinearParamSlider::UpdatePixelRange};
};

} // namespace Zorvik::DataModel::GUIWidgets
