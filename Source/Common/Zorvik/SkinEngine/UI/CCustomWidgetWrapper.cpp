/*
 * Ties a custom widget to the light widget that hosts it, passing its redraw and size requests on
 * to the tree.
 */
#include "Zorvik/SkinEngine/UI/CCustomWidgetWrapper.h"

#include "Zorvik/SkinEngine/UI/ICustomWidgetGraphics.h"

namespace Zorvik::AppEngine {

// The qualified calls fetch the base class's default handlers as next targets; unqualified ones
// would return this wrapper's own handlers, which would then forward to themselves.
CCustomWidgetWrapper::CCustomWidgetWrapper(ICustomWidget* widget)
    : m_widget(widget), m_mouseHandler(m_widget, CLightWidget::GetMouseHandler()),
      m_keyboardHandler(m_widget, CLightWidget::GetKeyboardHandler())
{
    ConnectGraphics();
}

CCustomWidgetWrapper::~CCustomWidgetWrapper()
{
    // The widget goes while the graphics are still connected.
    m_widget.reset();
    DisconnectGraphics();
}

void CCustomWidgetWrapper::Invalidate(int x, int y, int width, int height)
{
    CLightWidget::Invalidate(Core::C2DRectangle(x, y, width, height));
}

void CCustomWidgetWrapper::SizeChanged()
{
    ICustomWidgetGraphics* graphics = m_widget != nullptr ? m_widget->GetGraphics() : nullptr;
    if (graphics == nullptr)
        return;
    const Core::C2DSize current = m_graphics.GetSize();
    const int width = graphics->GetWidth();
    const int height = graphics->GetHeight();
    // With a current size of 200 by 50, a preferred 300 by -1 gives 300 by 50.
    m_graphics.SetSize(Core::C2DSize(width < 0 ? current.width : width, height < 0 ? current.height : height));
}

void CCustomWidgetWrapper::Disconnect()
{
    if (m_widget != nullptr)
        m_widget->Disconnect();
}

} // namespace Zorvik::AppEngine
