#pragma once

#include "Zorvik/Graphics/C2DGraphicsBase.h"
#include "Zorvik/Graphics/CRGBColor.h"

namespace Zorvik::Graphics {

// A plain colour over the whole area.
class CColorDrawer : public C2DGraphicsBase {
public:
    CColorDrawer(const CRGBColor& color, bool mouseSensitive) : m_color(color), m_mouseSensitive(mouseSensitive) {}

    void Draw(IDrawSurface& surface) override;
    // Whatever the point.
    bool HitTest(const Core::C2DPoint&) override { return m_mouseSensitive; }
    bool SetOpacity(double opacity) override;
    bool IsTransparent() const override { return false; }

private:
    CRGBColor m_color;
    bool m_mouseSensitive;
    double m_opacity = 1.0;
};

// A one-pixel frame whose outer edge is the area.
class C2DRectangleGraphics : public C2DGraphicsBase {
public:
    void Draw(IDrawSurface& surface) override;
    bool HitTest(const Core::C2DPoint&) override { return false; }
    bool SetOpacity(double opacity) override;
    bool IsTransparent() const override { return true; }
    void SetColor(const CRGBColor& color);

private:
    CRGBColor m_color{255, 255, 255};
    double m_opacity = 1.0;
};

} // namespace Zorvik::Graphics
