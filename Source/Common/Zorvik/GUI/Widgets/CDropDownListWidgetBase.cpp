/*
 * Drives a native drop-down list by turning calls into combo box messages and three of the
 * control's reflected notifications into calls on the handler. The item and selection methods all
 * go through Send, so they share one test for a missing window and nothing about the items is kept
 * on this side. The font is kept: it can be set before or after CreateInWidget, which hands it to
 * the new control.
 */
#include "Zorvik/GUI/Widgets/CDropDownListWidgetBase.h"

#include "Zorvik/Graphics/IFont.h"

#include "Platform/Gdi/Gdi.h"
#include "Platform/Win32/CommonControls.h"
#include "Platform/Win32/Messages.h"

namespace Zorvik::GUI::Widgets {

CDropDownListWidgetBase::CDropDownListWidgetBase()
{
    SetSize(Core::C2DSize(75, 23));
}

CDropDownListWidgetBase::~CDropDownListWidgetBase() = default;

Platform::LRESULT CDropDownListWidgetBase::Send(Platform::UINT message, Platform::WPARAM wParam,
                                                Platform::LPARAM lParam) const
{
    const Platform::HWND window = GetSystemObject();
    return window != nullptr ? Platform::SendMessage(window, message, wParam, lParam) : 0;
}

int CDropDownListWidgetBase::AddItem(const char* text)
{
    // Failures come through unchanged as negative numbers: CB_ERR is -1 and CB_ERRSPACE is -2.
    return static_cast<int>(Send(Platform::CB_ADDSTRING, 0, reinterpret_cast<Platform::LPARAM>(text)));
}

int CDropDownListWidgetBase::GetItemCount() const
{
    return static_cast<int>(Send(Platform::CB_GETCOUNT, 0, 0));
}

int CDropDownListWidgetBase::GetSelection() const
{
    return static_cast<int>(Send(Platform::CB_GETCURSEL, 0, 0));
}

void CDropDownListWidgetBase::SetSelection(int index)
{
    Send(Platform::CB_SETCURSEL, static_cast<Platform::WPARAM>(index), 0);
}

void CDropDownListWidgetBase::ReserveItems(int count, int bytes)
{
    Send(Platform::CB_INITSTORAGE, static_cast<Platform::WPARAM>(count), bytes);
}

void CDropDownListWidgetBase::RemoveAllItems()
{
    Send(Platform::CB_RESETCONTENT, 0, 0);
}

void CDropDownListWidgetBase::SetFont(const Graphics::IFont& font)
{
    // The control only borrows the handle it is sent, so the clone has to stay in m_font after
    // this call.
    m_font.reset(font.Clone());
    Send(Platform::WM_SETFONT, reinterpret_cast<Platform::WPARAM>(m_font != nullptr ? m_font->GetNativeHandle() : nullptr), 0);
}

bool CDropDownListWidgetBase::CreateInWidget(IWidget& parent)
{
    Platform::InitCommonControls();
    const bool created = CreateControlWindow(Platform::WS_EX_CLIENTEDGE, Platform::WC_COMBOBOX, "",
                                             Platform::WS_CHILD | Platform::WS_VSCROLL | Platform::WS_TABSTOP
                                                 | Platform::CBS_DROPDOWNLIST,
                                             &parent);
    // A font set earlier had no window to reach, so it is applied here; with none set, the stock
    // GUI font is used.
    Send(Platform::WM_SETFONT,
         reinterpret_cast<Platform::WPARAM>(m_font != nullptr ? m_font->GetNativeHandle()
                                                               : Platform::GetStockObject(Platform::DEFAULT_GUI_FONT)),
         0);
    return created;
}

void CDropDownListWidgetBase::HandleEvent(INativeEvent& event)
{
    if (event.GetMessage() == ReflectedCommand) {
        IDropDownListEventsHandler& handler = *GetEventsHandler();
        // The high word of wParam is the notification code: 0x00010005 gives 1, CBN_SELCHANGE,
        // from control 5.
        switch ((event.GetWParam() >> 16) & 0xFFFF) {
        case Platform::CBN_SELCHANGE:
            handler.OnSelectionChanged(GetSelection());
            break;
        case Platform::CBN_SELENDOK:
            handler.OnSelectionEndOk();
            break;
        case Platform::CBN_SELENDCANCEL:
            handler.OnSelectionEndCancel();
            break;
        default:
            break;
        }
    }
    // Notifications already told to the handler come here too, so a handler must not destroy this
    // widget.
    CWidget::HandleEvent(event);
}

} // namespace Zorvik::GUI::Widgets
