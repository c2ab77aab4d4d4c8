#pragma once

#include "Zorvik/Core/TArgCommand.h"
#include "Zorvik/Graphics/C2DGraphicsBase.h"
#include "Zorvik/Graphics/CColorDrawer.h"

namespace Zorvik::DataModel::GUIWidgets {

// A selection drawn as a one-pixel outline over a transparent area that takes the mouse
// everywhere; an empty selection draws nothing.
class CGUIXYZoomSelectorGraphics : public Graphics::C2DGraphicsBase {
public:
    CGUIXYZoomSelectorGraphics();
    ~CGUIXYZoomSelectorGraphics() override;

    // Redraws the old and the new outline when either the place or the size changed.
    void SetSelectionRect(const Core::C2DRectangle& rectangle);
    Core::C2DRectangle GetSelectionRect() const { return Core::C2DRectangle(m_position, m_selection.GetSize()); }
    // White until set.
    void SetColor(const Graphics::CRGBColor& color) { m_selection.SetColor(color); }

    void Draw(Graphics::IDrawSurface& surface) override;
    bool HitTest(const Core::C2DPoint&) override { return true; }
    bool SetOpacity(double opacity) override { return m_selection.SetOpacity(opacity); }
    bool IsTransparent() const override { return true; }

private:
    // The outline asks for redraws in its own coordinates.
    void ForwardInvalidateRect(const Core::C2DRectangle& rectangle);

    Graphics::C2DRectangleGraphics m_selection;
    Core::TArgCommand<CGUIXYZoomSelectorGraphics, const Core::C2DRectangle&, void> m_forwarder{
        this, &CGUIXYZoomSelectorGraphics::ForwardInvalidateRect};
    Core::C2DPoint m_position;
};

} // namespace Zorvik::DataModel::GUIWidgets
