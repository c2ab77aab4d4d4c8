#pragma once

#include "Zorvik/DataModel/Controls/CSurfaceViewer.h"
#include "Zorvik/DataModel/GUIWidgets/CGUISurfaceColorMapDrawer.h"
#include "Zorvik/GUI/CLightWidget.h"

namespace Zorvik::DataModel::GUIWidgets {

// A two-dimensional plot of a surface in colours; it takes no input.
class CGUISurfaceColorMap : public GUI::CLightWidget {
public:
    // The surface is not owned; without one the plot shows the low colour.
    explicit CGUISurfaceColorMap(Objects::IConstCaptureSurface* surface = nullptr);
    ~CGUISurfaceColorMap() override;

    using CLightWidget::GetGraphics;
    Graphics::I2DGraphics* GetGraphics() override { return &m_drawer; }

    Controls::CSurfaceViewer& GetViewer() { return m_viewer; }
    CGUISurfaceColorMapDrawer& GetDrawer() { return m_drawer; }

private:
    Controls::CSurfaceViewer m_viewer;
    CGUISurfaceColorMapDrawer m_drawer;
};

} // namespace Zorvik::DataModel::GUIWidgets
