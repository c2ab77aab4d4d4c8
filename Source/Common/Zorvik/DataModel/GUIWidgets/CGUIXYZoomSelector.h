#pragma once

#include "Zorvik/DataModel/Controls/CParamControl.h"
#include "Zorvik/DataModel/GUIWidgets/CGUIXYZoomSelectorGraphics.h"
#include "Zorvik/DataModel/GUIWidgets/CGUIXYZoomSelectorMouseControl.h"
#include "Zorvik/GUI/CLightWidget.h"

namespace Zorvik::DataModel::GUIWidgets {

// A transparent pad over a graph that zooms into a dragged rectangle through four parameters
// (x and y zoom, x and y offset) and reports the pointer through x and y. The display zoom and
// offset of the x and y controls describe the view the graph shows. It only assembles its
// parts: the six controls, the outline graphics and the mouse control.
class CGUIXYZoomSelector : public GUI::CLightWidget {
public:
    // The parameters are not owned; any may be null.
    CGUIXYZoomSelector(Objects::ICaptureParam* x, Objects::ICaptureParam* y, Objects::ICaptureParam* xZoom,
                       Objects::ICaptureParam* xOffset, Objects::ICaptureParam* yZoom,
                       Objects::ICaptureParam* yOffset);
    ~CGUIXYZoomSelector() override;

    using CLightWidget::GetGraphics;
    Graphics::I2DGraphics* GetGraphics() override { return &m_graphics; }
    GUI::IMouseTarget* GetMouseHandler() override { return &m_mouseControl; }

    Controls::CParamControl& GetXControl() { return m_x; }
    Controls::CParamControl& GetYControl() { return m_y; }
    Controls::CParamControl& GetXZoomControl() { return m_xZoom; }
    Controls::CParamControl& GetYZoomControl() { return m_yZoom; }
    Controls::CParamControl& GetXOffsetControl() { return m_xOffset; }
    Controls::CParamControl& GetYOffsetControl() { return m_yOffset; }
    CGUIXYZoomSelectorGraphics& GetSelectorGraphics() { return m_graphics; }
    CGUIXYZoomSelectorMouseControl& GetMouseControl() { return m_mouseControl; }

private:
    Controls::CParamControl m_x;
    Controls::CParamControl m_y;
    Controls::CParamControl m_xZoom;
    Controls::CParamControl m_yZoom;
    Controls::CParamControl m_xOffset;
    Controls::CParamControl m_yOffset;
    CGUIXYZoomSelectorGraphics m_graphics;
    CGUIXYZoomSelectorMouseControl m_mouseControl;
};

} // namespace Zorvik::DataModel::GUIWidgets
