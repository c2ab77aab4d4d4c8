/*
 * Builds a menu that lists files and lets the skin follow the choice. A CDirectoryMenuBuilder
 * fills the menu, link commands connect it to the strings and the root index named by the
 * attributes, and properties are created only when the skin uses their names. The first listing is
 * the last step, so that it runs on a configured builder.
 */
#include "Zorvik/SkinEngine/UI/CSkinUIElementsHandler.h"

#include "Zorvik/Containers/IConstNamedAttributes.h"
#include "Zorvik/Core/TCommand.h"
#include "Zorvik/DataModel/Objects/CAction.h"
#include "Zorvik/DataModel/Objects/CCaptureParam.h"
#include "Zorvik/GUI/CMenu.h"
#include "Zorvik/DataModel/AppEngine/ISkinModel.h"
#include "Zorvik/SkinEngine/TConnectCommand.h"
#include "Zorvik/SkinEngine/UI/CDirectoryMenuBuilder.h"
#include "Zorvik/SkinEngine/UI/CMenuItemConnect.h"
#include "Zorvik/SkinEngine/UI/CPopupMenuWidget.h"

#include <cstring>

namespace Zorvik::AppEngine {

namespace {

namespace DM = DataModel::Objects;

// The item index of the chosen file: -1 (none) until the menu is listed.
DM::CCaptureParam* NewSelectionParam()
{
    // Minimum, maximum, default and value are all -1, which leaves no valid index to choose at
    // first.
    auto* selection = new DM::CCaptureParam;
    DM::CParamInfo& info = selection->GetWritableInfo();
    info.SetName("Selection");
    info.SetType(1);
    info.SetMin(-1.0);
    info.SetMax(-1.0);
    info.SetDefaultValue(-1.0);
    selection->SetValue(-1.0);
    return selection;
}

} // namespace

// Inside an open popup menu or menu item the file list becomes the submenu of a new item; anywhere
// else it gets a popup menu widget of its own.
GUI::IMenu* CSkinUIElementsHandler::CreateFileSelectMenu(const Containers::IConstNamedAttributes& attributes)
{
    if (m_popupMenu != nullptr || GetCurrentMenuItem() != nullptr) {
        CMenuItemConnect* item = AddMenuItem(attributes, false);
        auto* subMenu = new GUI::CMenu(attributes.GetAttribute("name"));
        item->SetSubMenu(subMenu);
        return subMenu;
    }
    return &CreatePopupMenuWidget(attributes).GetMenu();
}

bool CSkinUIElementsHandler::StartFileSelectMenu(const Containers::IConstNamedAttributes& attributes)
{
    GUI::IMenu* menu = CreateFileSelectMenu(attributes);
    ISkinModel& model = m_skinData.GetModel();
    auto* builder = new CDirectoryMenuBuilder(*menu);
    builder->ReadAttributes(attributes);
    model.AddDisconnectable(builder, true);

    // Each of the three connections is optional, and an absent attribute simply adds no command.
    if (const char* id = attributes.GetAttribute("file_path_string_id"))
        AddLinkCommand(new TConnectCommand<CDirectoryMenuBuilder, DM::ICaptureString>(
            GetObjects(), builder, &CDirectoryMenuBuilder::SetFilePathString, id));
    if (const char* id = attributes.GetAttribute("file_name_string_id"))
        AddLinkCommand(new TConnectCommand<CDirectoryMenuBuilder, DM::ICaptureString>(
            GetObjects(), builder, &CDirectoryMenuBuilder::SetFileNameString, id));
    if (const char* id = attributes.GetAttribute("root_path_index_param_id"))
        AddLinkCommand(new TConnectCommand<CDirectoryMenuBuilder, DM::ICaptureParam>(
            GetObjects(), builder, &CDirectoryMenuBuilder::SetRootIndexParam, id));

    // The action calls the builder through a raw pointer, so the builder must live as long as the
    // action does.
    if (const std::string refresh = GetUsedDottedName(attributes, "Refresh"); !refresh.empty()) {
        auto* action = new DM::CAction(
            new Core::TCommand<CDirectoryMenuBuilder, void>(builder, &CDirectoryMenuBuilder::Refresh), 1);
        action->GetActionInfo().SetName("Refresh");
        model.AddAction(refresh.c_str(), action, nullptr, true);
    }
    if (const std::string index = GetUsedDottedName(attributes, "selected_file_index"); !index.empty()) {
        DM::CCaptureParam* selection = NewSelectionParam();
        model.AddCaptureParam(index.c_str(), selection, nullptr, true);
        // Set before the listing below, so the first scan already has the parameter at hand.
        builder->SetSelectionParam(selection);
    }
    // The event comes from the menu instead of being created here; it is passed with false where
    // the new action and parameter are passed with true.
    if (const std::string selected = GetUsedDottedName(attributes, "item_selected"); !selected.empty())
        model.AddEvent(selected.c_str(), menu->GetChangedEvent(), nullptr, false);

    const char* scan = attributes.GetAttribute("scan_on_load");
    // Only the exact text "false" skips the scan. The menu is then not listed here, and the
    // "Refresh" action is a way to list it later.
    if (scan == nullptr || std::strcmp(scan, "false") != 0)
        builder->Refresh();
    return true;
}

} // namespace Zorvik::AppEngine
