#pragma once

#include "Zorvik/Core/TCommand.h"
#include "Zorvik/DataModel/Controls/CHSVColorGradient.h"
#include "Zorvik/Graphics/C2DGraphicsBase.h"
#include "Zorvik/Graphics/CDIBBitmap.h"

namespace Zorvik::DataModel::Controls {
class IParamViewerConfig;
}

namespace Zorvik::DataModel::GUIWidgets {

// The legend of the colour maps: the colour of each value along one parameter axis, low at the
// left (or at the bottom when vertical) and high at the other end. One colour is computed per
// position of the axis (per pixel without a positions count), through the axis's mapping, into
// a one-pixel-thick bitmap that is stretched bilinearly over the area. Opaque, unlike the other
// drawers of the library: the opacity goes into the pixels' alpha.
class CColorScaleGraphics : public Graphics::C2DGraphicsBase {
public:
    // The configuration is not owned; a change of it redraws the scale.
    explicit CColorScaleGraphics(Controls::IParamViewerConfig& config);
    ~CColorScaleGraphics() override;

    // Both always redraw.
    void SetLowColor(const Graphics::CRGBColor& color);
    void SetHighColor(const Graphics::CRGBColor& color);
    // Redraws when changed.
    void SetVertical(bool vertical);
    bool IsVertical() const { return m_vertical; }

    void Draw(Graphics::IDrawSurface& surface) override;
    bool HitTest(const Core::C2DPoint&) override { return true; }
    bool SetOpacity(double opacity) override;
    bool IsTransparent() const override { return false; }

private:
    // The colours along the axis into the bitmap's first row (or column); false without pixels.
    bool ComputeColors(int count);

    Core::TCommand<C2DGraphicsBase, void> m_redraw{this, &C2DGraphicsBase::Invalidate};
    bool m_vertical = false;
    Controls::IParamViewerConfig& m_config;
    Controls::CHSVColorGradient m_gradient;
    // Grows, never shrinks: the colours are recomputed at every drawing.
    Graphics::CDIBBitmap m_bitmap{Core::C2DSize(), 32};
    double m_opacity = 1.0;
};

} // namespace Zorvik::DataModel::GUIWidgets
