/*
 * Wraps the native button control and turns its notifications into a click event. Caption, font
 * and default state are kept in members, so the setters work with or without a window and
 * CreateInWidget applies what was stored. Click only sends a message to the control; the click
 * itself is reported when the command notification arrives in HandleEvent.
 */
#include "Zorvik/GUI/Widgets/CButton.h"

#include "Zorvik/GUI/CWidgetBase.h"
#include "Zorvik/GUI/Widgets/ParentBackground.h"
#include "Zorvik/GUI/Win32Utilities.h"
#include "Zorvik/Graphics/IFont.h"

#include "Platform/Gdi/Gdi.h"
#include "Platform/Win32/CommonControls.h"
#include "Platform/Win32/Messages.h"
#include "Platform/Win32/WindowConstants.h"

namespace Zorvik::GUI::Widgets {

namespace {

void SendFont(Platform::HWND window, Platform::HFONT font)
{
    // The zero last parameter asks for no immediate redraw.
    if (window != nullptr)
        Platform::SendMessage(window, Platform::WM_SETFONT, reinterpret_cast<Platform::WPARAM>(font), 0);
}

} // namespace

CButton::CButton()
{
    SetSize(Core::C2DSize(75, 23));
}

CButton::~CButton() = default;

void CButton::SetText(const char* caption)
{
    m_caption = caption != nullptr ? caption : "";
    Win32::SetWindowTextString(GetSystemObject(), m_caption.GetString());
}

void CButton::SetFont(const Graphics::IFont& font)
{
    // The control does not own the font it is sent, so the copy must stay alive while the control
    // uses it.
    m_font.reset(font.Clone());
    SendFont(GetSystemObject(), m_font != nullptr ? m_font->GetNativeHandle() : nullptr);
}

void CButton::SetDefault(bool isDefault)
{
    Win32::SetStyleBits(GetSystemObject(), Platform::BS_DEFPUSHBUTTON, isDefault);
    Invalidate();
    // Remembered even without a window, so that CreateInWidget can set the style later.
    m_default = isDefault;
}

void CButton::Click()
{
    if (GetSystemObject() != nullptr)
        Platform::SendMessage(GetSystemObject(), Platform::BM_CLICK, 0, 0);
}

bool CButton::CreateInWidget(IWidget& parent)
{
    Platform::INITCOMMONCONTROLSEX init;
    init.dwICC = Platform::ICC_WIN95_CLASSES;
    Platform::InitCommonControlsEx(&init);
    if (!CreateControlWindow(0, Platform::WC_BUTTON, nullptr, Platform::WS_CHILD | Platform::WS_TABSTOP, &parent))
        return false;
    // Without a font of its own the control would draw in the old system font, hence the stock GUI
    // font.
    SendFont(GetSystemObject(), m_font != nullptr ? m_font->GetNativeHandle()
                                                  : static_cast<Platform::HFONT>(Platform::GetStockObject(Platform::DEFAULT_GUI_FONT)));
    Win32::SetWindowTextString(GetSystemObject(), m_caption.GetString());
    if (m_default)
        SetDefault(true);
    return GetSystemObject() != nullptr;
}

void CButton::HandleEvent(INativeEvent& event)
{
    switch (event.GetMessage()) {
    case Platform::WM_SETFOCUS:
        SetDefault(true);
        break;
    case Platform::WM_KILLFOCUS:
        SetDefault(false);
        break;
    case Platform::WM_PAINT:
        // The normal paint handling runs inside the helper's callback; returning keeps the message
        // from being handled twice.
        PaintOverParentBackground(*this, [&] { CWidget::HandleEvent(event); });
        return;
    case Platform::WM_KEYDOWN:
        // The native button reacts to the space bar by itself but not to Return, so Return is
        // turned into a click.
        if (event.GetWParam() == static_cast<Platform::WPARAM>(Platform::VK_RETURN))
            Click();
        break;
    case ReflectedCommand: {
        // The high word of wParam is the notification code and the low word the control's id:
        // 0x00050001 is code 5 from control 1.
        const auto code = static_cast<Platform::WORD>((event.GetWParam() >> 16) & 0xFFFF);
        if (code == Platform::BN_CLICKED) {
            // The subclass hook comes before the listeners, and a click does not reach the base
            // handler.
            OnClicked();
            m_clickEvent.Notify();
            return;
        }
        if (code == Platform::BN_DOUBLECLICKED)
            return;
        break;
    }
    default:
        break;
    }
    CWidget::HandleEvent(event);
}

} // namespace Zorvik::GUI::Widgets
