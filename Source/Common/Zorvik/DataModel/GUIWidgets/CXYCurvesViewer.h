#pragma once

#include "Zorvik/DataModel/Controls/CCurveViewer.h"
#include "Zorvik/DataModel/GUIWidgets/CXYCurvesGraphics.h"
#include "Zorvik/GUI/CLightWidget.h"

namespace Zorvik::DataModel::GUIWidgets {

// Two curves of the model plotted against each other by their graphics. It takes no input.
class CXYCurvesViewer : public GUI::CLightWidget {
public:
    // The curves are not owned; without them, connect the viewers later.
    CXYCurvesViewer(Objects::IConstCaptureCurve* xCurve = nullptr, Objects::IConstCaptureCurve* yCurve = nullptr);
    ~CXYCurvesViewer() override;

    using CLightWidget::GetGraphics;
    Graphics::I2DGraphics* GetGraphics() override { return &m_graphics; }

    Controls::CCurveViewer& GetXCurveViewer() { return m_xViewer; }
    Controls::CCurveViewer& GetYCurveViewer() { return m_yViewer; }
    CXYCurvesGraphics& GetXYGraphics() { return m_graphics; }

private:
    Controls::CCurveViewer m_xViewer;
    Controls::CCurveViewer m_yViewer;
    CXYCurvesGraphics m_graphics;
};

} // namespace Zorvik::DataModel::GUIWidgets
