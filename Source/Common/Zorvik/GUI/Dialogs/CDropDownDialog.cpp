/*
 * Runs a modal choice from a list whose items are collected before the window exists. AddItem
 * fills m_items, OnCreate copies them into the native list and lays the widgets out, and Run waits
 * in the modal loop. The button handlers put their answer in m_accepted and m_selectedIndex and
 * then destroy the window, so Run can read the answer after the widgets' windows are gone.
 */
#include "Zorvik/GUI/Dialogs/CDropDownDialog.h"

#include "Zorvik/GUI/CWidgetLayoutCell.h"
#include "Zorvik/GUI/CenterWindow.h"
#include "Zorvik/Layout/CGroupLayoutCell.h"
#include "Zorvik/Layout/CLayoutOptions.h"

#include <algorithm>
#include <cstring>

namespace Zorvik::GUI::Dialogs {

// The qualified call takes CWindow's own target; the override in this class would answer the
// dialog itself.
CDropDownDialog::CDropDownDialog() : CWidgetEventsTarget(*CWindow::GetWidgetEventsTarget())
{
    m_defaultButtonManager.AddButton(&m_okButton);
    m_defaultButtonManager.AddButton(&m_cancelButton);
    SetCloseOnEscape(true);
    // Connected once: the buttons and their click events serve every window the dialog creates.
    m_okButton.GetClickEvent()->Connect(&m_okCommand);
    m_cancelButton.GetClickEvent()->Connect(&m_cancelCommand);
}

CDropDownDialog::~CDropDownDialog()
{
    // The commands are declared after the buttons and so are destroyed before them; disconnecting
    // here keeps the buttons' events from holding dead commands.
    m_okButton.GetClickEvent()->RemoveListener(&m_okCommand);
    m_cancelButton.GetClickEvent()->RemoveListener(&m_cancelCommand);
}

void CDropDownDialog::SetPrompt(const char* text)
{
    m_promptLabel.m_text.SetValue(text);
}

void CDropDownDialog::AddItem(const char* text)
{
    // A null text still takes a place, so the indexes follow the order of the AddItem calls.
    m_items.emplace_back(text != nullptr ? text : "");
    // Counted in bytes: "Red" and "Yellow" give 6, and a multi-byte character counts more than
    // once.
    if (text != nullptr)
        m_longestItemLength = std::max(m_longestItemLength, static_cast<int>(std::strlen(text)));
}

// Escape and the close box leave the flag and the index as Run set them.
bool CDropDownDialog::Run(int& selectedIndex)
{
    // Reset on each run, so the answer of an earlier one can't show through.
    m_selectedIndex = -1;
    m_accepted = false;
    RunModal(true);
    selectedIndex = m_selectedIndex;
    return m_accepted;
}

bool CDropDownDialog::OnCreate(const IWindowCreateEvent&)
{
    IWidget* content = GetContent();
    if (content == nullptr)
        return false;
    if (!m_list.CreateInWidget(*content))
        return false;
    // Called before the items are added, with their number and the longest length that AddItem
    // tracked.
    m_list.ReserveItems(static_cast<int>(m_items.size()), m_longestItemLength);
    for (const Core::CCharString& item : m_items)
        m_list.AddItem(item.GetString());
    // The first item is preselected, so with a filled list pressing "Ok" at once answers index 0.
    m_list.SetSelection(0);
    if (!m_okButton.CreateInWidget(*content) || !m_cancelButton.CreateInWidget(*content)
        || !m_promptHost.CreateInWidget(*content))
        return false;
    m_defaultButtonManager.SetDefaultButton(&m_okButton);
    m_okButton.SetText("Ok");
    m_cancelButton.SetText("Cancel");
    LayOut(*content);
    // CenterWindow reads the window's size, so it has to follow LayOut.
    CenterWindow(*this);
    m_list.SetFocus(true);
    return true;
}

// The cells only size and place the widgets once: they go at the end of the step.
void CDropDownDialog::LayOut(IWidget& content)
{
    // The prompt is a light widget, so the cell gets the adapter that hosts it, not the label.
    CWidgetLayoutCell promptCell(&m_promptHost, 0, 0, 0, Layout::kLayoutVertical);
    CWidgetLayoutCell listCell(&m_list, 0, 0, 0, Layout::kLayoutVertical);
    CWidgetLayoutCell okCell(&m_okButton, 0, 0, 0, Layout::kLayoutVertical);
    CWidgetLayoutCell cancelCell(&m_cancelButton, 0, 0, 0, Layout::kLayoutVertical);
    Layout::CGroupLayoutCell gap(0, 0, 0, 0, 0, Layout::kLayoutVertical);
    Layout::CGroupLayoutCell buttonRow(0, 0, 0, 0, 10, Layout::kLayoutHorizontal);
    // Declared last, gone first: no child outlives its place in it.
    CWidgetLayoutCell root(&content, 20, 10, 5, Layout::kLayoutVertical);
    root.SetAutoWidth(true);
    root.SetAutoHeight(true);

    const Layout::CLayoutOptions centred;
    Layout::CLayoutOptions wholeWidth;
    wholeWidth.SetRelativeWidth(1.0f);
    Layout::CLayoutOptions right;
    right.SetHAlign(Core::Align::kHAlignRight);
    right.SetVAlign(Core::Align::kVAlignCenter);
    // The order of these calls is the order down the dialog: prompt, list, gap, button row.
    root.AddCell(&promptCell, centred, 0);
    root.AddCell(&listCell, wholeWidth, 0);
    root.AddCell(&gap, centred, 0);
    root.AddCell(&buttonRow, right, 0);
    buttonRow.AddCell(&okCell, centred, 0);
    buttonRow.AddCell(&cancelCell, centred, 0);
    // The sizes are worked out first, since placing the cells depends on them.
    root.UpdateSize();
    root.Place(Core::C2DDoubleVector(0.0, 0.0), Core::C2DPoint(0, 0));
}

void CDropDownDialog::OnOk()
{
    m_accepted = true;
    // The selection is read before the native window is destroyed, because the list goes with it.
    m_selectedIndex = m_list.GetSelection();
    DestroySystemObject();
}

void CDropDownDialog::OnCancel()
{
    m_accepted = false;
    // Cancelling reports the selection too, so callers must test Run's result and not the index.
    m_selectedIndex = m_list.GetSelection();
    DestroySystemObject();
}

} // namespace Zorvik::GUI::Dialogs
