#pragma once

#include "Zorvik/DataModel/Controls/CParamViewer.h"
#include "Zorvik/DataModel/GUIWidgets/TGUISkinParamLinearMeterGraphics.h"
#include "Zorvik/DataModel/GUIWidgets/WidgetStateValues.h"
#include "Zorvik/GUI/CLightWidget.h"

namespace Zorvik::DataModel::GUIWidgets {

// A linear meter's bar and thumb: the inactive pictures while the widget is disabled, else the
// active ones.
class CGUIImageParamLinearMeterGraphics
    : public TGUISkinParamLinearMeterGraphics<InactiveWidget::EStateValue, 2, GUI::IWidgetBase::EWidgetState> {
public:
    CGUIImageParamLinearMeterGraphics(Controls::IParamViewer& viewer,
                                      Core::TIConstValue<GUI::IWidgetBase::EWidgetState>& state);

protected:
    InactiveWidget::EStateValue MapState(GUI::IWidgetBase::EWidgetState state) const override;
};

// A read-only parameter shown as a bar lit up to its position, with an optional thumb on it,
// and no ballistics of its own. It takes no input: pointer events pass to what lies below it.
class CGUIImageParamLinearMeter : public GUI::CLightWidget {
public:
    // The parameter is not owned; without one, connect the viewer later.
    explicit CGUIImageParamLinearMeter(Objects::IConstCaptureParam* param = nullptr);
    ~CGUIImageParamLinearMeter() override;

    using CLightWidget::GetGraphics;
    Graphics::I2DGraphics* GetGraphics() override { return &m_graphics; }

    Controls::CParamViewer& GetViewer() { return m_viewer; }
    CGUIImageParamLinearMeterGraphics& GetMeterGraphics() { return m_graphics; }

private:
    Controls::CParamViewer m_viewer;
    CGUIImageParamLinearMeterGraphics m_graphics;
};

} // namespace Zorvik::DataModel::GUIWidgets
