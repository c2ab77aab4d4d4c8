/*
 * Builds popup menus and the items in them while the skin's elements open and close. m_popupMenu
 * is the menu being filled and m_menuItems the stack of open items, whose current one becomes the
 * parent of the next item. GetFloor supplies the state that closing goes back to and must not go
 * below.
 */
#include "Zorvik/SkinEngine/UI/CSkinUIElementsHandler.h"

#include "Zorvik/Containers/IConstNamedAttributes.h"
#include "Zorvik/Core/IMessageLog.h"
#include "Zorvik/Core/TCommand.h"
#include "Zorvik/DataModel/Objects/CAction.h"
#include "Zorvik/DataModel/AppEngine/ISkinModel.h"
#include "Zorvik/SkinEngine/UI/CMenuItemConnect.h"
#include "Zorvik/SkinEngine/UI/CPopupMenuWidget.h"

namespace Zorvik::AppEngine {

bool CSkinUIElementsHandler::ClosePopupMenu()
{
    // Goes back to the menu recorded in the floor, which need not be null.
    m_popupMenu = GetFloor().popupMenu;
    return true;
}

bool CSkinUIElementsHandler::CloseMenuItem()
{
    // Items up to the floor's count stay: with a floor of 2 and two items on the stack, nothing is
    // popped.
    if (m_menuItems.size() > GetFloor().menuItems)
        m_menuItems.pop_back();
    return true;
}

bool CSkinUIElementsHandler::StartPopupMenu(const Containers::IConstNamedAttributes& attributes)
{
    if (m_popupMenu != nullptr) {
        m_log.LogMessage(Core::kMessageError, "Cannot instantiate a popup menu within another", 0);
        return false;
    }
    // The menu belongs to the widget, so the pointer is good for as long as that widget lives.
    m_popupMenu = &CreatePopupMenuWidget(attributes).GetMenu();
    const std::string selected = GetUsedDottedName(attributes, "item_selected");
    if (!selected.empty())
        m_skinData.GetModel().AddEvent(selected.c_str(), m_popupMenu->GetChangedEvent(), nullptr, false);
    return true;
}

CPopupMenuWidget& CSkinUIElementsHandler::CreatePopupMenuWidget(const Containers::IConstNamedAttributes& attributes)
{
    ISkinModel& model = m_skinData.GetModel();
    auto* widget = new CPopupMenuWidget;
    model.AddDisconnectable(widget, true);
    // It pops up over the widget it stands in.
    OpenWindow(*widget);
    const std::string popup = GetUsedDottedName(attributes, "Popup");
    // The action that opens the menu is made just when the skin uses its dotted name.
    if (!popup.empty()) {
        using CPopupCommand = Core::TCommand<CPopupMenuWidget, void>;
        auto* action = new DataModel::Objects::CAction(new CPopupCommand(widget, &CPopupMenuWidget::Popup), 1);
        action->GetActionInfo().SetName(attributes.GetAttribute("name"));
        model.AddAction(popup.c_str(), action, nullptr, true);
    }
    return *widget;
}

CSkinUIElementsHandler::CMenuItemConnect* CSkinUIElementsHandler::AddMenuItem(
    const Containers::IConstNamedAttributes& attributes, bool separator)
{
    // An open item takes precedence over the menu. Having neither is logged and answered with
    // null, which both callers turn into false.
    CMenuItemConnect* parent = GetCurrentMenuItem();
    if (m_popupMenu == nullptr && parent == nullptr) {
        m_log.LogMessage(Core::kMessageError, "Cannot instantiate a menu item outside of a menu", 0);
        return nullptr;
    }
    if (parent != nullptr)
        parent->SetHasSubMenu();
    // An item hangs either on its parent or directly on the menu: a nested one gets a null menu.
    GUI::IMenu* menu = parent != nullptr ? nullptr : m_popupMenu;
    // A separator reads no attribute.
    auto* item = separator ? new CMenuItemConnect(m_modelFactory, menu, parent, nullptr, nullptr, nullptr, true)
                           : new CMenuItemConnect(m_modelFactory, menu, parent, attributes.GetAttribute("name"),
                                                  attributes.GetAttribute("action_id"),
                                                  attributes.GetAttribute("checked_param_id"), false);
    AddLinkCommand(item);
    return item;
}

bool CSkinUIElementsHandler::StartMenuItem(const Containers::IConstNamedAttributes& attributes)
{
    CMenuItemConnect* item = AddMenuItem(attributes, false);
    if (item == nullptr)
        return false;
    // From here on, items that open before this one closes become its submenu.
    m_menuItems.push_back(item);
    return true;
}

bool CSkinUIElementsHandler::StartMenuSeparator(const Containers::IConstNamedAttributes& attributes)
{
    // A separator is not pushed on the stack, so it never becomes a parent.
    return AddMenuItem(attributes, true) != nullptr;
}

} // namespace Zorvik::AppEngine
