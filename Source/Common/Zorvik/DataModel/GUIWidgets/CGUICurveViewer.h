#pragma once

#include "Zorvik/DataModel/Controls/CCurveViewer.h"
#include "Zorvik/DataModel/GUIWidgets/CCurveGraphics.h"
#include "Zorvik/GUI/CLightWidget.h"

namespace Zorvik::DataModel::GUIWidgets {

// A curve of the model plotted by its graphics. It takes no input unless made mouse
// sensitive, and then only where the graphics' hit test says.
class CGUICurveViewer : public GUI::CLightWidget {
public:
    // The curve is not owned; without one, connect the viewer later.
    explicit CGUICurveViewer(Objects::IConstCaptureCurve* curve = nullptr);
    ~CGUICurveViewer() override;

    using CLightWidget::GetGraphics;
    Graphics::I2DGraphics* GetGraphics() override { return &m_graphics; }

    Controls::CCurveViewer& GetCurveViewer() { return m_viewer; }
    CCurveGraphics& GetCurveGraphics() { return m_graphics; }

private:
    Controls::CCurveViewer m_viewer;
    CCurveGraphics m_graphics;
};

} // namespace Zorvik::DataModel::GUIWidgets
