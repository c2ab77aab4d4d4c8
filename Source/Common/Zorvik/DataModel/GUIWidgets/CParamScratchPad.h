#pragma once

#include "Zorvik/DataModel/Controls/CParamControl.h"
#include "Zorvik/DataModel/GUIWidgets/CScratchPadKeyboardControl.h"
#include "Zorvik/DataModel/GUIWidgets/CScratchPadMouseControl.h"
#include "Zorvik/GUI/CLightWidget.h"
#include "Zorvik/Graphics/C2DGraphicsBase.h"

namespace Zorvik::DataModel::GUIWidgets {

// An invisible rectangle over which up to three parameters are edited at once: a drag moves x
// and y, the wheel z, keys step all three. It takes the mouse everywhere inside and the
// keyboard focus under the pointer. It only assembles its parts: the three controls, empty
// graphics and the mouse and keyboard controls.
class CParamScratchPad : public GUI::CLightWidget {
public:
    // The parameters are not owned; any may be null.
    CParamScratchPad(Objects::ICaptureParam* x, Objects::ICaptureParam* y, Objects::ICaptureParam* z);
    ~CParamScratchPad() override;

    using CLightWidget::GetGraphics;
    Graphics::I2DGraphics* GetGraphics() override { return &m_graphics; }
    GUI::IKeyboardTarget* GetKeyboardHandler() override { return &m_keyboardControl; }
    GUI::IMouseTarget* GetMouseHandler() override { return &m_mouseControl; }

    // The ranges of both the mouse and the keyboard control.
    void SetXPixelRange(int pixels);
    void SetYPixelRange(int pixels);
    void SetZPixelRange(int pixels);
    int GetXPixelRange() const;
    int GetYPixelRange() const;
    int GetZPixelRange() const;
    // Whether a double click and "e" open z's fine-edit dialog.
    void EnableFineEdit(bool enable);

    Controls::CParamControl& GetXControl() { return m_x; }
    Controls::CParamControl& GetYControl() { return m_y; }
    Controls::CParamControl& GetZControl() { return m_z; }
    CScratchPadMouseControl& GetMouseControl() { return m_mouseControl; }

private:
    Controls::CParamControl m_x;
    Controls::CParamControl m_y;
    Controls::CParamControl m_z;
    Graphics::C2DEmptyGraphics m_graphics{true, true};
    CScratchPadMouseControl m_mouseControl;
    CScratchPadKeyboardControl m_keyboardControl;
};

} // namespace Zorvik::DataModel::GUIWidgets
