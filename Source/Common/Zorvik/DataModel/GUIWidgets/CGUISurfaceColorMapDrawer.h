#pragma once

#include "Zorvik/DataModel/GUIWidgets/CColorMapDrawerBase.h"
#include "Zorvik/Graphics/CDIBBitmap.h"

#include <vector>

namespace Zorvik::DataModel::Controls {
class ISurfaceViewer;
}

namespace Zorvik::DataModel::GUIWidgets {

// A surface z = f(x, y) as colours between a low and a high colour: x to the right and y
// upward (the other way round with orientation 1). The surface is evaluated once per sample,
// the samples (the size times the sample rate, or an axis's positions count) go into a bitmap
// that is stretched bilinearly over the area; the opacity goes into the pixels' alpha.
class CGUISurfaceColorMapDrawer : public CColorMapDrawerBase {
public:
    // The binding is not owned; its changes redraw the map.
    explicit CGUISurfaceColorMapDrawer(Controls::ISurfaceViewer& viewer);
    ~CGUISurfaceColorMapDrawer() override;

    // 0: the surface's x along the width; 1: along the height. Redraws when changed.
    void SetOrientation(int orientation);
    int GetOrientation() const { return m_orientation; }

    void Draw(Graphics::IDrawSurface& surface) override;

private:
    void ComputeSamples(int columns, int rows);

    Controls::ISurfaceViewer& m_viewer;
    // One pixel per sample; grows, never shrinks.
    Graphics::CDIBBitmap m_bitmap{Core::C2DSize(), 32};
    Core::TCommand<C2DGraphicsBase, void> m_redraw{this, &C2DGraphicsBase::Invalidate};
    int m_orientation = 0;
    // The axis values of the columns and of the rows of the last drawing.
    std::vector<double> m_columnValues;
    std::vector<double> m_rowValues;
};

} // namespace Zorvik::DataModel::GUIWidgets
