/*
 * Puts one item into a skin menu when its command executes, and ties the item's check mark to a
 * model parameter if it names one. A child item asks its parent for the sub-menu, which may be
 * made only when the parent itself executes, so parents have to run first. The check listener is
 * handed to the model as a disconnectable and follows the parameter from then on.
 */
#include "Zorvik/SkinEngine/UI/CMenuItemConnect.h"

#include "Zorvik/Core/IDisconnect.h"
#include "Zorvik/GUI/CMenu.h"
#include "Zorvik/DataModel/AppEngine/IAppObjectsDictionary.h"
#include "Zorvik/DataModel/AppEngine/ISkinModel.h"

#include <cmath>

namespace Zorvik::AppEngine {

namespace {

// Keeps an item's check mark equal to a parameter: checked for any value but 0 and NaN.
class CMenuItemCheckListener : public Core::ICommand, public Core::IDisconnect {
public:
    CMenuItemCheckListener(DataModel::Objects::IConstCaptureParam& param, GUI::IMenu& menu, int index)
        : m_param(&param), m_menu(&menu), m_index(index)
    {
        m_param->GetValueChangedEvent()->AddListener(this);
        // Sets the mark from the current value at once, since the event reports only later
        // changes.
        Execute();
    }
    ~CMenuItemCheckListener() override { Disconnect(); }

    bool Execute() override
    {
        if (m_param == nullptr || m_menu == nullptr)
            return false;
        const double value = m_param->GetValue();
        // NaN compares unequal to 0.0, so it needs its own test: 0.5 checks the item, 0.0 and NaN
        // do not.
        m_menu->SetItemChecked(m_index, value != 0.0 && !std::isnan(value));
        return true;
    }

    // Clearing both pointers makes a second call do nothing, so the destructor can follow an
    // explicit disconnect, and a later Execute returns false.
    void Disconnect() override
    {
        if (m_param != nullptr)
            m_param->GetValueChangedEvent()->RemoveListener(this);
        m_param = nullptr;
        m_menu = nullptr;
    }

private:
    DataModel::Objects::IConstCaptureParam* m_param;
    GUI::IMenu* m_menu;
    int m_index;
};

const char* OrEmpty(const char* text) { return text != nullptr ? text : ""; }

} // namespace

CSkinUIElementsHandler::CMenuItemConnect::CMenuItemConnect(CSkinModelFactory& model, GUI::IMenu* menu,
                                                           CMenuItemConnect* parent, const char* label,
                                                           const char* actionId, const char* checkParamId,
                                                           bool separator)
    : m_label(OrEmpty(label)), m_actionId(OrEmpty(actionId)), m_checkParamId(OrEmpty(checkParamId)),
      m_separator(separator), m_menu(menu), m_parent(parent), m_model(model)
{
}

CSkinUIElementsHandler::CMenuItemConnect::~CMenuItemConnect() = default;

void CSkinUIElementsHandler::CMenuItemConnect::SetSubMenu(GUI::IMenu* subMenu)
{
    // The unique_ptr deletes the sub-menu if the item never executes; m_subMenu is the pointer
    // that child items read.
    m_givenSubMenu.reset(subMenu);
    m_subMenu = subMenu;
    m_hasSubMenu = true;
}

// Returns the new item's index. The first case that applies wins: a sub-menu hides the action id,
// and an action id hides the separator flag. Only an action that is not found sets result to
// false.
int CSkinUIElementsHandler::CMenuItemConnect::AddItem(GUI::IMenu& menu, bool& result)
{
    if (m_hasSubMenu) {
        if (m_subMenu == nullptr)
            m_subMenu = new GUI::CMenu(m_label.GetString());
        // The menu takes ownership in the next call, so the item gives it up first; otherwise the
        // sub-menu would be deleted twice. For a sub-menu made just above there is nothing to
        // release.
        m_givenSubMenu.release();
        return menu.AddSubMenu(m_subMenu, true);
    }
    if (m_actionId.GetLength() > 0) {
        IAppObjectsDictionary* objects = m_model.GetObjectsDictionary();
        DataModel::Objects::IConstAction* action =
            objects != nullptr ? objects->GetAction(m_actionId.GetString(), true) : nullptr;
        if (action != nullptr)
            return menu.AddAction(action, false, nullptr);
        result = false;
        return menu.AddItem("Action Not Found", nullptr);
    }
    if (m_separator)
        return menu.AddSeparator();
    return menu.AddItem(m_label.GetString(), nullptr);
}

bool CSkinUIElementsHandler::CMenuItemConnect::Execute()
{
    GUI::IMenu* menu = m_parent != nullptr ? m_parent->GetSubMenu() : m_menu;
    if (menu == nullptr)
        return true;
    bool result = true;
    const int index = AddItem(*menu, result);
    if (m_checkParamId.GetLength() == 0)
        return result;
    IAppObjectsDictionary* objects = m_model.GetObjectsDictionary();
    DataModel::Objects::IConstCaptureParam* param =
        objects != nullptr ? objects->GetConstParam(m_checkParamId.GetString(), true) : nullptr;
    ISkinModel* model = m_model.GetModel();
    // The item is already in the menu at this point and stays there, without a check mark that
    // follows the parameter.
    if (param == nullptr || index == -1 || model == nullptr)
        return false;
    model->AddDisconnectable(new CMenuItemCheckListener(*param, *menu, index), true);
    return result;
}

} // namespace Zorvik::AppEngine
