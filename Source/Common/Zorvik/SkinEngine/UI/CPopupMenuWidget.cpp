/*
 * Remembers where a popup menu was opened and shows it there at the mouse position. The create
 * methods only store the parent; Popup later turns it into the object that the menu is tracked
 * over.
 */
#include "Zorvik/SkinEngine/UI/CPopupMenuWidget.h"

#include "Zorvik/GUI/ILightWidget.h"
#include "Zorvik/GUI/IWidget.h"
#include "Zorvik/GUI/IWindow.h"

#include "Platform/Win32/Input.h"

namespace Zorvik::AppEngine {

bool CPopupMenuWidget::CreateInWindow(GUI::IWindow& window)
{
    m_window = &window;
    m_widget = nullptr;
    m_lightWidget = nullptr;
    return true;
}

bool CPopupMenuWidget::CreateInWidget(GUI::IWidget& parent)
{
    m_window = nullptr;
    m_widget = &parent;
    m_lightWidget = nullptr;
    return true;
}

bool CPopupMenuWidget::CreateInLightWidget(GUI::ILightWidget& lightWidget)
{
    m_window = nullptr;
    m_widget = nullptr;
    m_lightWidget = &lightWidget;
    return true;
}

// Each create method clears the other two pointers, so at most one is set and the order of these
// tests does not decide the result.
GUI::IObject* CPopupMenuWidget::FindOwner() const
{
    if (m_widget != nullptr)
        return m_widget;
    if (m_lightWidget != nullptr)
        return m_lightWidget->GetAdapter();
    if (m_window != nullptr)
        return m_window->GetContent();
    return nullptr;
}

void CPopupMenuWidget::Popup()
{
    GUI::IObject* owner = FindOwner();
    if (owner == nullptr)
        return;
    // The cursor position is in screen coordinates and goes to the menu unconverted.
    Platform::POINT mouse{};
    Platform::GetCursorPos(&mouse);
    m_menu.Track(*owner, Core::C2DPoint(mouse.x, mouse.y));
}

void CPopupMenuWidget::Disconnect() { m_menu.Disconnect(true); }

} // namespace Zorvik::AppEngine
