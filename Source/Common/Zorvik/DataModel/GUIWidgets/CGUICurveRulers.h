#pragma once

#include "Zorvik/DataModel/Controls/CCurveViewer.h"
#include "Zorvik/DataModel/GUIWidgets/CGUIRulerGraphics.h"
#include "Zorvik/GUI/CLightWidget.h"

namespace Zorvik::DataModel::GUIWidgets {

// Labels along one axis of a curve, with the curve axis's texts and settings, so that they
// follow a graph of the same curve. They take no input; without a curve they draw nothing.
class CGUICurveRuler : public GUI::CLightWidget {
public:
    ~CGUICurveRuler() override;

    using CLightWidget::GetGraphics;
    Graphics::I2DGraphics* GetGraphics() override { return &m_graphics; }

    Controls::CCurveViewer& GetCurveViewer() { return m_viewer; }
    CGUIRulerGraphics& GetRulerGraphics() { return m_graphics; }

protected:
    // The curve is not owned; without one, connect the viewer later.
    CGUICurveRuler(Objects::IConstCaptureCurve* curve, bool yAxis);

private:
    Controls::CCurveViewer m_viewer;
    CGUIRulerGraphics m_graphics;
};

// The curve's x values along the width.
class CGUIXCurveRuler : public CGUICurveRuler {
public:
    explicit CGUIXCurveRuler(Objects::IConstCaptureCurve* curve = nullptr) : CGUICurveRuler(curve, false) {}
};

// The curve's y values upward along the height.
class CGUIYCurveRuler : public CGUICurveRuler {
public:
    explicit CGUIYCurveRuler(Objects::IConstCaptureCurve* curve = nullptr) : CGUICurveRuler(curve, true) {}
};

} // namespace Zorvik::DataModel::GUIWidgets
