#pragma once

#include "Zorvik/DataModel/Controls/CParamControl.h"
#include "Zorvik/DataModel/GUIWidgets/CMouseCoordinatesMouseControl.h"
#include "Zorvik/GUI/CLightWidget.h"
#include "Zorvik/Graphics/C2DGraphicsBase.h"

namespace Zorvik::DataModel::GUIWidgets {

// An invisible pad that reports the pointer's place over it through two parameters while the
// pointer moves, with no button and no edit gesture; the last values stay when it leaves.
class CGUIParamMouseCoordinates : public GUI::CLightWidget {
public:
    // The parameters are not owned; either may be null.
    CGUIParamMouseCoordinates(Objects::ICaptureParam* x, Objects::ICaptureParam* y);
    ~CGUIParamMouseCoordinates() override;

    using CLightWidget::GetGraphics;
    Graphics::I2DGraphics* GetGraphics() override { return &m_graphics; }
    GUI::IMouseTarget* GetMouseHandler() override { return &m_mouseControl; }

    Controls::CParamControl& GetXControl() { return m_x; }
    Controls::CParamControl& GetYControl() { return m_y; }

private:
    Controls::CParamControl m_x;
    Controls::CParamControl m_y;
    Graphics::C2DEmptyGraphics m_graphics{true, true};
    CMouseCoordinatesMouseControl m_mouseControl;
};

} // namespace Zorvik::DataModel::GUIWidgets
