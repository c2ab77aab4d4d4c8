/*
 * Keeps a drop-down list and a parameter in step in both directions. UpdateItems fills the list
 * from the formatter's texts, Invalidate moves the selection to the parameter's position, and the
 * events handler writes the user's choice back. The handler's enabled flag is shared between these
 * paths, so that rebuilding the list is not taken for a choice.
 */
#include "Zorvik/DataModel/GUIWidgets/CGUISysParamDropDownList.h"

#include "Zorvik/DataModel/GUIWidgets/ParamItems.h"

#include <memory>

namespace Zorvik::DataModel::GUIWidgets {

CGUISysParamDropDownList::CGUISysParamDropDownList(Objects::ICaptureParam* param, bool itemsFromParameter)
    : m_control(param), m_textViewer(param), m_updateListener(this, &CGUISysParamDropDownList::UpdateItems),
      m_positionListener(this, &CGUISysParamDropDownList::Invalidate), m_eventsHandler(*this),
      m_itemsFromParameter(itemsFromParameter)
{
    m_control.GetPositionChangedEvent()->AddListener(&m_positionListener);
    if (m_itemsFromParameter) {
        m_control.GetConfigChangedEvent()->Connect(&m_updateListener);
        m_textViewer.GetFormatter().GetChangedEvent()->Connect(&m_updateListener);
    }
}

CGUISysParamDropDownList::~CGUISysParamDropDownList()
{
    m_control.GetPositionChangedEvent()->RemoveListener(&m_positionListener);
    // The flag is const, so this removes just the listeners that the constructor connected.
    if (m_itemsFromParameter) {
        m_control.GetConfigChangedEvent()->RemoveListener(&m_updateListener);
        m_textViewer.GetFormatter().GetChangedEvent()->RemoveListener(&m_updateListener);
    }
}

void CGUISysParamDropDownList::UpdateItems()
{
    // Before the system control exists there is nothing to fill; CreateInWidget calls again
    // afterwards.
    if (!m_itemsFromParameter || GetSystemObject() == nullptr)
        return;
    // The earlier state is saved and put back at the end, so a handler that was already disabled
    // stays so.
    const bool enabled = m_eventsHandler.enabled;
    m_eventsHandler.enabled = false;
    const int count = m_control.GetPositionsCount();
    if (count > 0) {
        RemoveAllItems();
        ReserveItems(count, 128);
        for (int index = 0; index < count; ++index) {
            char* text = nullptr;
            m_textViewer.GetFormatter().ValueToText(
                m_control.PositionToValue(ParamItems::PositionOfItem(index, count)), text);
            // Takes over the text so that it is freed on each pass. A null text still adds an
            // empty item, which keeps item indexes matched to positions.
            const std::unique_ptr<char[]> owned(text);
            AddItem(text != nullptr ? text : "");
        }
        SetSelection(ParamItems::ItemOfPosition(m_control.GetPosition(), count));
    }
    m_eventsHandler.enabled = enabled;
}

void CGUISysParamDropDownList::Invalidate()
{
    // Uses the list's own item count, so items added by the owner follow the parameter too: with
    // five items, position 0.5 selects item 2.
    if (const int count = GetItemCount(); count > 0)
        SetSelection(ParamItems::ItemOfPosition(m_control.GetPosition(), count));
    CDropDownListWidgetBase::Invalidate();
}

bool CGUISysParamDropDownList::CreateInWidget(GUI::IWidget& parent)
{
    const bool created = CDropDownListWidgetBase::CreateInWidget(parent);
    if (m_itemsFromParameter)
        UpdateItems();
    return created;
}

void CGUISysParamDropDownList::CGUISysParamDropDownListEventsHandler::OnSelectionEndOk()
{
    // Opens the edit bracket that OnSelectionChanged closes after its write.
    if (enabled)
        m_list.m_control.BeginCapture();
}

void CGUISysParamDropDownList::CGUISysParamDropDownListEventsHandler::OnSelectionChanged(int index)
{
    if (!enabled)
        return;
    if (const int count = m_list.GetItemCount(); count > 0)
        m_list.m_control.SetPosition(ParamItems::PositionOfItem(index, count));
    // Runs for an empty list as well, so the bracket is closed even when no position was written.
    m_list.m_control.EndCapture();
}

void CGUISysParamDropDownList::CGUISysParamDropDownListEventsHandler::OnSelectionEndCancel()
{
    if (enabled)
        m_list.m_control.EndCapture();
}

} // namespace Zorvik::DataModel::GUIWidgets
