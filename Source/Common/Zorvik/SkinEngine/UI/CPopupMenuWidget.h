#pragma once

#include "Zorvik/Core/IDisconnect.h"
#include "Zorvik/GUI/CPopupMenu.h"
#include "Zorvik/GUI/IChildCreate.h"

namespace Zorvik::AppEngine {

// A skin's popup menu: no window of its own, only the parent it was opened in, over which the
// menu pops up at the mouse position. The skin model owns it and disconnects it.
class CPopupMenuWidget : public GUI::IChildCreate, public Core::IDisconnect {
public:
    CPopupMenuWidget() = default;
    CPopupMenuWidget(const CPopupMenuWidget&) = delete;
    CPopupMenuWidget& operator=(const CPopupMenuWidget&) = delete;

    GUI::CPopupMenu& GetMenu() { return m_menu; }

    // Each remembers its parent and forgets the others.
    bool CreateInWindow(GUI::IWindow& window) override;
    bool CreateInWidget(GUI::IWidget& parent) override;
    bool CreateInLightWidget(GUI::ILightWidget& lightWidget) override;

    // Shows the menu at the mouse over the native widget of the parent; nothing before the
    // menu was opened in one.
    void Popup();
    // The menu stops following its actions and sub-menus.
    void Disconnect() override;

private:
    GUI::IObject* FindOwner() const;

    GUI::CPopupMenu m_menu;
    GUI::ILightWidget* m_lightWidget = nullptr;
    GUI::IWidget* m_widget = nullptr;
    GUI::IWindow* m_window = nullptr;
};

} // namespace Zorvik::AppEngine
