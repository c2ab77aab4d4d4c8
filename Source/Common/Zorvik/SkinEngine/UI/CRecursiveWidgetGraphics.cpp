/*
 * Lets a widget serve as graphics by passing drawing, hit tests and opacity to its drawer, and
 * size and transparency to the widget itself. The drawer is fetched anew for each call and may be
 * null; then nothing is drawn or hit.
 */
#include "Zorvik/SkinEngine/UI/CRecursiveWidgetGraphics.h"

#include "Zorvik/GUI/IWidget.h"
#include "Zorvik/Graphics/I2DDrawer.h"

#include <memory>

namespace Zorvik::AppEngine {

void CRecursiveWidgetGraphics::Draw(Graphics::IDrawSurface& surface)
{
    if (Graphics::I2DDrawer* drawer = m_widget.GetDrawer())
        drawer->Draw(surface);
}

bool CRecursiveWidgetGraphics::HitTest(const Core::C2DPoint& point)
{
    Graphics::I2DDrawer* drawer = m_widget.GetDrawer();
    return drawer != nullptr && drawer->HitTest(point);
}

bool CRecursiveWidgetGraphics::SetOpacity(double opacity)
{
    Graphics::I2DDrawer* drawer = m_widget.GetDrawer();
    if (drawer == nullptr)
        return false;
    // With child windows the requested opacity is not used: the drawer is set to fully opaque and
    // its answer is returned.
    if (HasChildWindows())
        return drawer->SetOpacity(1.0);
    // Combines both opacities: 0.5 asked for on a widget of 0.8 gives the drawer 0.4.
    drawer->SetOpacity(opacity * m_widget.GetOpacity());
    return false;
}

Core::C2DSize CRecursiveWidgetGraphics::GetSize() const
{
    return m_widget.GetSize();
}

Core::IEventProvider& CRecursiveWidgetGraphics::GetSizeChangedEvent()
{
    return m_widget.GetSizeChangedEvent();
}

void CRecursiveWidgetGraphics::SetSize(const Core::C2DSize& size)
{
    m_widget.SetSize(size);
}

bool CRecursiveWidgetGraphics::IsTransparent() const
{
    return m_widget.IsTransparent();
}

bool CRecursiveWidgetGraphics::HasChildWindows()
{
    // Windows of no framework object (a system edit box) are child windows too.
    const std::unique_ptr<Containers::IIterator<GUI::IWidget>> children(m_widget.CreateChildrenIterator(true));
    if (children == nullptr)
        return false;
    // Only the first position matters: if it is already the end, there are no children.
    children->MoveToBegin();
    return !children->IsAtEnd();
}

} // namespace Zorvik::AppEngine
