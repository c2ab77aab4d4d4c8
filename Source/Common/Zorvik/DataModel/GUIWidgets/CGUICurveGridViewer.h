#pragma once

#include "Zorvik/DataModel/Controls/CCurveViewer.h"
#include "Zorvik/DataModel/GUIWidgets/CGridGraphics.h"
#include "Zorvik/GUI/CLightWidget.h"

namespace Zorvik::DataModel::GUIWidgets {

// Grid lines along the axes of a curve: vertical ones for its x axis, horizontal ones for its
// y axis, whatever the viewer's orientation, so that they follow a graph of the same curve
// with the same axis settings. It takes no input.
class CGUICurveGridViewer : public GUI::CLightWidget {
public:
    // The curve is not owned; without one, connect the viewer later.
    explicit CGUICurveGridViewer(Objects::IConstCaptureCurve* curve = nullptr);
    ~CGUICurveGridViewer() override;

    using CLightWidget::GetGraphics;
    Graphics::I2DGraphics* GetGraphics() override { return &m_graphics; }

    Controls::CCurveViewer& GetCurveViewer() { return m_viewer; }
    CGridGraphics& GetGridGraphics() { return m_graphics; }

private:
    Controls::CCurveViewer m_viewer;
    CGridGraphics m_graphics;
};

} // namespace Zorvik::DataModel::GUIWidgets
