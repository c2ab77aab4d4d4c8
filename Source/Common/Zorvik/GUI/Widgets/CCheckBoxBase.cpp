/*
 * Wraps the native check box control and reports its clicks. The check state lives in the control
 * alone, so IsChecked and SetChecked work through messages and need the window to exist. The
 * push-like look is also kept in a member and can be chosen earlier.
 */
#include "Zorvik/GUI/Widgets/CCheckBoxBase.h"

#include "Zorvik/GUI/Widgets/ParentBackground.h"
#include "Zorvik/GUI/Win32Utilities.h"

#include "Platform/Gdi/Gdi.h"
#include "Platform/Win32/CommonControls.h"
#include "Platform/Win32/Messages.h"
#include "Platform/Win32/WindowConstants.h"

namespace Zorvik::GUI::Widgets {

CCheckBoxBase::CCheckBoxBase()
{
    SetSize(Core::C2DSize(13, 13));
}

bool CCheckBoxBase::IsChecked() const
{
    const Platform::HWND window = GetSystemObject();
    // Without a window, or in any state other than checked, the answer is false.
    return window != nullptr && Platform::SendMessage(window, Platform::BM_GETCHECK, 0, 0) == Platform::BST_CHECKED;
}

void CCheckBoxBase::SetChecked(bool checked)
{
    if (const Platform::HWND window = GetSystemObject())
        Platform::SendMessage(window, Platform::BM_SETCHECK, checked ? Platform::BST_CHECKED : Platform::BST_UNCHECKED, 0);
}

void CCheckBoxBase::SetButtonStyle(bool pushLike)
{
    m_pushLike = pushLike;
    Win32::SetStyleBits(GetSystemObject(), Platform::BS_PUSHLIKE, pushLike);
}

bool CCheckBoxBase::CreateInWidget(IWidget& parent)
{
    Platform::InitCommonControls();
    // BS_AUTOCHECKBOX makes the control flip its own mark before it sends BN_CLICKED, so a click
    // listener already reads the new state through IsChecked.
    const bool created = CreateControlWindow(0, Platform::WC_BUTTON, nullptr,
                                             Platform::WS_CHILD | Platform::WS_TABSTOP | Platform::BS_AUTOCHECKBOX, &parent);
    if (created) {
        Platform::SendMessage(GetSystemObject(), Platform::WM_SETFONT,
                              reinterpret_cast<Platform::WPARAM>(Platform::GetStockObject(Platform::DEFAULT_GUI_FONT)), 0);
        // Applies a look chosen before the window existed, when SetButtonStyle had only the member
        // to change.
        Win32::SetStyleBits(GetSystemObject(), Platform::BS_PUSHLIKE, m_pushLike);
        Invalidate();
    }
    return created;
}

void CCheckBoxBase::HandleEvent(INativeEvent& event)
{
    switch (event.GetMessage()) {
    case Platform::WM_PAINT:
        PaintOverParentBackground(*this, [&] { CWidget::HandleEvent(event); });
        return;
    case Platform::WM_KEYDOWN:
        if (event.GetWParam() == static_cast<Platform::WPARAM>(Platform::VK_RETURN))
            Platform::SendMessage(GetSystemObject(), Platform::BM_CLICK, 0, 0);
        break;
    case ReflectedCommand:
        if (((event.GetWParam() >> 16) & 0xFFFF) == Platform::BN_CLICKED) {
            // The base handler goes first, then the button events handler, then the clicked event;
            // the return below prevents a second pass through the base.
            CWidget::HandleEvent(event);
            GetButtonEventsHandler()->OnClick();
            m_clickedEvent.Notify();
            return;
        }
        break;
    default:
        break;
    }
    CWidget::HandleEvent(event);
}

} // namespace Zorvik::GUI::Widgets
