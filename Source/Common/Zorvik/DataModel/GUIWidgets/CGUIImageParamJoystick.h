#pragma once

#include "Zorvik/Core/TCommand.h"
#include "Zorvik/DataModel/Controls/CParamControl.h"
#include "Zorvik/DataModel/GUIWidgets/CImageJoystickGraphics.h"
#include "Zorvik/DataModel/GUIWidgets/CPushableWidgetState.h"
#include "Zorvik/DataModel/GUIWidgets/CScratchPadKeyboardControl.h"
#include "Zorvik/DataModel/GUIWidgets/CScratchPadMouseControl.h"
#include "Zorvik/GUI/CLightWidget.h"

namespace Zorvik::DataModel::GUIWidgets {

// A scratch pad with a visible thumb: the thumb is dragged over the area between the margins
// and stays under the pointer pixel for pixel, because the drag and key ranges are kept equal
// to the thumb's free travel whenever the size or a margin changes. Only the thumb takes the
// mouse.
class CGUIImageParamJoystick : public GUI::CLightWidget {
public:
    // The parameters are not owned; any may be null.
    CGUIImageParamJoystick(Objects::ICaptureParam* x = nullptr, Objects::ICaptureParam* y = nullptr,
                           Objects::ICaptureParam* z = nullptr);
    ~CGUIImageParamJoystick() override;

    using CLightWidget::GetGraphics;
    Graphics::I2DGraphics* GetGraphics() override { return &m_graphics; }
    GUI::IKeyboardTarget* GetKeyboardHandler() override { return &m_keyboardControl; }
    GUI::IMouseTarget* GetMouseHandler() override { return &m_mouseControl; }

    // Whether a double click and "e" open z's fine-edit dialog.
    void EnableFineEdit(bool enable);

    Controls::CParamControl& GetXControl() { return m_x; }
    Controls::CParamControl& GetYControl() { return m_y; }
    Controls::CParamControl& GetZControl() { return m_z; }
    CPushableWidgetState& GetPushableState() { return m_state; }
    CImageJoystickGraphics& GetJoystickGraphics() { return m_graphics; }
    CScratchPadMouseControl& GetMouseControl() { return m_mouseControl; }

private:
    // The drag and key ranges become the thumb's free travel.
    void FollowGeometry();

    Controls::CParamControl m_x;
    Controls::CParamControl m_y;
    Controls::CParamControl m_z;
    CPushableWidgetState m_state;
    CImageJoystickGraphics m_graphics;
    CScratchPadMouseControl m_mouseControl;
    CScratchPadKeyboardControl m_keyboardControl;
    Core::TCommand<CGUIImageParamJoystick, void> m_geometryCommand{this, &CGUIImageParamJoystick::FollowGeometry};
};

} // namespace Zorvik::DataModel::GUIWidgets
