#include "Zorvik/Graphics/CColorDrawer.h"

#include "Zorvik/Graphics/DrawShapes.h"
#include "Zorvik/Graphics/IDrawSurface.h"

namespace Zorvik::Graphics {

void CColorDrawer::Draw(IDrawSurface& surface)
{
    Core::C2DSize size = GetSize();
    SetSourceColor(surface, m_color, m_opacity);
    FillRectangle(surface, Core::C2DRectangle(0, 0, size.width, size.height));
}

bool CColorDrawer::SetOpacity(double opacity)
{
    m_opacity = opacity;
    return true;
}

void C2DRectangleGraphics::Draw(IDrawSurface& surface)
{
    Core::C2DSize size = GetSize();
    if (size.width == 0 && size.height == 0)
        return;
    SetSourceColor(surface, m_color, m_opacity);
    surface.GetSettings().SetLineWidth(1);
    StrokePixelRectangle(surface, Core::C2DRectangle(0, 0, size.width, size.height));
}

bool C2DRectangleGraphics::SetOpacity(double opacity)
{
    m_opacity = opacity;
    return true;
}

void C2DRectangleGraphics::SetColor(const CRGBColor& color)
{
    if (color == m_color)
        return;
    m_color = color;
    Invalidate();
}

} // namespace Zorvik::Graphics
