/*
 * Runs a popup menu as one modal step: Execute marks the action as running, ShowMenu builds the
 * items, tracks the menu and applies the choice. Tracking and setting the position can both delete
 * this action, so each is followed by a check before a member is touched again.
 */
#include "Zorvik/DataModel/GUIWidgets/CDropDownListButtonAction.h"

#include "Zorvik/DataModel/GUIWidgets/ParamItems.h"
#include "Zorvik/DataModel/Objects/CAction.h"
#include "Zorvik/GUI/CPopupMenu.h"
#include "Zorvik/GUI/ILightWidget.h"
#include "Zorvik/GUI/IWidget.h"

namespace Zorvik::DataModel::GUIWidgets {

bool CDropDownListButtonAction::Execute()
{
    // Counted, so listeners hear only of the first start and the last end if calls nest.
    if (++m_runningCount == 1)
        m_runningChanged.Notify();
    if (!ShowMenu())
        return true;
    if (--m_runningCount == 0)
        m_runningChanged.Notify();
    return true;
}

bool CDropDownListButtonAction::ShowMenu()
{
    GUI::IWidget* host = m_widget != nullptr ? m_widget->GetAdapter() : nullptr;
    if (host == nullptr)
        return true;
    const int count = m_control.GetZoomedPositionsCount();
    if (count <= 0 || count > kMaxMenuItems)
        return true;
    if (const Objects::IConstParamInfo* info = m_control.GetParamInfo())
        m_itemParam.GetWritableInfo().CopyFrom(*info);
    GUI::CPopupMenu menu;
    for (int item = 0; item < count; ++item) {
        m_itemParam.SetValue(m_control.PositionToValue(ParamItems::PositionOfItem(item, count)));
        auto* itemAction = new Objects::CAction(nullptr);
        itemAction->GetActionInfo().SetName(m_textViewer.GetValue());
        menu.AddAction(itemAction, true, nullptr);
    }
    menu.SetItemChecked(ParamItems::ItemOfPosition(m_control.GetPosition(), count), true);

    // A local copy, still readable once the action and its members are gone.
    const std::weak_ptr<bool> alive = m_alive;
    // Opened before tracking and closed on a dismissed menu too, unless the action was deleted.
    m_control.BeginCapture();
    const Core::C2DSize size = m_widget->GetSize();
    Core::C2DPoint centre = m_widget->GetScreenPosition();
    centre.x += size.width / 2;
    centre.y += size.height / 2;
    const int chosen = menu.Track(*host, centre);
    if (alive.expired())
        return false;
    if (chosen != -1) {
        m_control.SetPosition(ParamItems::PositionOfItem(chosen, count));
        if (alive.expired())
            return false;
    }
    m_control.EndCapture();
    return true;
}

} // namespace Zorvik::DataModel::GUIWidgets
