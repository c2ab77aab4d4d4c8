#pragma once

#include "Zorvik/DataModel/Controls/CParamViewer.h"
#include "Zorvik/DataModel/GUIWidgets/CInactiveWidgetState.h"
#include "Zorvik/DataModel/GUIWidgets/TParamFilmStripGraphics.h"
#include "Zorvik/GUI/CLightWidget.h"

namespace Zorvik::DataModel::GUIWidgets {

// A meter's film strip: the inactive and the active image.
class CGUIImageParamMeterGraphics : public TParamFilmStripGraphics<InactiveWidget::EStateValue, 2> {
public:
    using TParamFilmStripGraphics::TParamFilmStripGraphics;
};

// A read-only parameter shown as a frame of a film strip, with no ballistics of its own. It
// takes no input: pointer events pass to what lies below it.
class CGUIImageParamMeter : public GUI::CLightWidget {
public:
    // The parameter is not owned; without one, connect the viewer later.
    explicit CGUIImageParamMeter(Objects::IConstCaptureParam* param = nullptr);
    ~CGUIImageParamMeter() override;

    using CLightWidget::GetGraphics;
    Graphics::I2DGraphics* GetGraphics() override { return &m_graphics; }

    Controls::CParamViewer& GetViewer() { return m_viewer; }
    CGUIImageParamMeterGraphics& GetMeterGraphics() { return m_graphics; }

private:
    Controls::CParamViewer m_viewer;
    CInactiveWidgetState m_state;
    CGUIImageParamMeterGraphics m_graphics;
};

} // namespace Zorvik::DataModel::GUIWidgets
