/*
 * Forwards drawing, hit tests and sizes to the custom widget's graphics, fetched anew for each
 * request.
 */
#include "Zorvik/SkinEngine/UI/CCustomWidgetGraphics.h"

#include "Zorvik/Graphics/DrawThroughDC.h"
#include "Zorvik/SkinEngine/UI/ICustomWidget.h"
#include "Zorvik/SkinEngine/UI/ICustomWidgetGraphics.h"

#include <algorithm>

namespace Zorvik::AppEngine {

ICustomWidgetGraphics* CCustomWidgetGraphics::GetCustomGraphics() const
{
    return m_widget != nullptr ? m_widget->GetGraphics() : nullptr;
}

void CCustomWidgetGraphics::Draw(Graphics::IDrawSurface& surface)
{
    // Checked first, so that no device context is requested when there is nothing to draw.
    if (GetCustomGraphics() == nullptr)
        return;
    Graphics::DrawThroughDC(surface, [this](Platform::HDC dc) {
        // The widget may have changed its graphics meanwhile.
        if (ICustomWidgetGraphics* graphics = GetCustomGraphics())
            graphics->Draw(dc);
    });
}

bool CCustomWidgetGraphics::HitTest(const Core::C2DPoint& point)
{
    ICustomWidgetGraphics* graphics = GetCustomGraphics();
    return graphics != nullptr && graphics->HitTest(point.x, point.y);
}

// Without graphics the answer is true, since nothing is drawn that could cover what lies behind.
bool CCustomWidgetGraphics::IsTransparent() const
{
    ICustomWidgetGraphics* graphics = GetCustomGraphics();
    return graphics == nullptr || graphics->IsTransparent();
}

void CCustomWidgetGraphics::SetSize(const Core::C2DSize& size)
{
    if (ICustomWidgetGraphics* graphics = GetCustomGraphics()) {
        // A size of (-5, 20) reaches the widget as 0 and 20, while the base class below gets it
        // unchanged.
        graphics->SetWidth(std::max(size.width, 0));
        graphics->SetHeight(std::max(size.height, 0));
    }
    C2DGraphicsBase::SetSize(size);
}

} // namespace Zorvik::AppEngine
