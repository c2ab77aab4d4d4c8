/*
 * Ties a native single-line edit control to a text value that lives elsewhere. Typing marks the
 * box as modified, and Commit writes the text to the value on Return or on loss of focus, or at
 * each change when m_changeOnType is set. The other way, the value's changed event runs
 * Invalidate, which puts the value's text into the control if it differs. m_updating keeps these
 * two directions from feeding each other. When m_captureOnFocus is set, the changes made during
 * one stay in the box are bracketed by a capture.
 */
#include "Zorvik/GUI/Widgets/CTextEditBoxBase.h"

#include "Zorvik/GUI/CCursor.h"
#include "Zorvik/Graphics/IFont.h"

#include "Platform/Gdi/Brushes.h"
#include "Platform/Gdi/Gdi.h"
#include "Platform/Win32/CommonControls.h"
#include "Platform/Win32/Messages.h"
#include "Platform/Win32/WindowState.h"

#include <cstring>

namespace Zorvik::GUI::Widgets {

namespace {

constexpr int IBeamCursor = 12;

Platform::COLORREF ToColorRef(const Graphics::CRGBColor& color)
{
    return Platform::RGB(color.red, color.green, color.blue);
}

Graphics::CRGBColor SystemColor(int index)
{
    const Platform::COLORREF color = Platform::GetSysColor(index);
    return Graphics::CRGBColor(Platform::GetRValue(color), Platform::GetGValue(color), Platform::GetBValue(color));
}

} // namespace

CTextEditBoxBase::CTextEditBoxBase(Core::TIValue<const char*>& value, Core::ICapture& capture)
    : m_value(value), m_capture(capture), m_valueChangedCommand(this, &CTextEditBoxBase::Invalidate),
      m_textColor(SystemColor(Platform::COLOR_WINDOWTEXT)), m_backgroundColor(SystemColor(Platform::COLOR_WINDOW)),
      m_textBackgroundColor(SystemColor(Platform::COLOR_WINDOW))
{
    const std::unique_ptr<CCursor> cursor(CCursor::CreateStandard(IBeamCursor));
    SetCursor(cursor.get());
    SetSize(Core::C2DSize(75, 23));
    // The box holds a reference and uses it again in the destructor, so the value must outlive the
    // box.
    m_value.GetValueChangedEvent()->AddListener(&m_valueChangedCommand);
}

CTextEditBoxBase::~CTextEditBoxBase()
{
    // The command is a member, so it has to leave the value's listeners before it is destroyed.
    m_value.GetValueChangedEvent()->RemoveListener(&m_valueChangedCommand);
    DeleteBrush();
}

// An empty control answers an empty text, never null, so a commit never writes null.
const char* CTextEditBoxBase::GetText()
{
    const Platform::HWND window = GetSystemObject();
    const int length = window != nullptr ? Platform::GetWindowTextLength(window) : 0;
    // The returned pointer leads into m_text and holds only until the next GetText. For "abc" the
    // length is 3 and the buffer size passed is 4, the last place being the string's own
    // terminator. The reported length can be larger than the text, so the string is cut to the
    // count really copied.
    m_text.assign(static_cast<std::size_t>(length), '\0');
    if (length > 0)
        m_text.resize(static_cast<std::size_t>(Platform::GetWindowText(window, m_text.data(), length + 1)));
    return m_text.c_str();
}

void CTextEditBoxBase::SelectAll()
{
    const char* value = m_value.GetValue();
    if (value == nullptr || GetSystemObject() == nullptr)
        return;
    Platform::SendMessage(GetSystemObject(), Platform::EM_SETSEL, 0, static_cast<Platform::LPARAM>(std::strlen(value)));
}

void CTextEditBoxBase::SetTextColor(const Graphics::CRGBColor& color)
{
    if (color == m_textColor)
        return;
    m_textColor = color;
    Invalidate();
}

void CTextEditBoxBase::SetTextBackgroundColor(const Graphics::CRGBColor& color)
{
    if (color == m_textBackgroundColor)
        return;
    m_textBackgroundColor = color;
    Invalidate();
}

void CTextEditBoxBase::SetBackgroundColor(const Graphics::CRGBColor& color)
{
    if (color == m_backgroundColor)
        return;
    m_backgroundColor = color;
    // The brush has the old colour built in; AnswerColors makes a new one when the control next
    // asks.
    DeleteBrush();
    Invalidate();
}

void CTextEditBoxBase::SetFont(const Graphics::IFont& font)
{
    m_font.reset(font.Clone());
    if (GetSystemObject() != nullptr)
        Platform::SendMessage(GetSystemObject(), Platform::WM_SETFONT,
                              reinterpret_cast<Platform::WPARAM>(m_font != nullptr ? m_font->GetNativeHandle() : nullptr), 0);
}

void CTextEditBoxBase::DeleteBrush()
{
    if (m_brush != nullptr)
        Platform::DeleteObject(m_brush);
    // Null tells AnswerColors to create a brush again and makes a repeated call harmless.
    m_brush = nullptr;
}

bool CTextEditBoxBase::CreateInWidget(IWidget& parent)
{
    Platform::InitCommonControls();
    if (!CreateControlWindow(m_showEdges ? Platform::WS_EX_CLIENTEDGE : 0, Platform::WC_EDIT, nullptr,
                             Platform::WS_CHILD | Platform::WS_TABSTOP | Platform::ES_AUTOHSCROLL, &parent))
        return false;
    const Platform::HWND window = GetSystemObject();
    Platform::SendMessage(window, Platform::WM_SETFONT,
                          reinterpret_cast<Platform::WPARAM>(m_font != nullptr ? m_font->GetNativeHandle()
                                                                               : Platform::GetStockObject(Platform::DEFAULT_GUI_FONT)),
                          0);
    SetTabStop(true);
    const char* value = m_value.GetValue();
    Platform::SendMessage(window, Platform::WM_SETTEXT, 0, reinterpret_cast<Platform::LPARAM>(value != nullptr ? value : ""));
    return GetSystemObject() != nullptr;
}

void CTextEditBoxBase::Commit()
{
    // Cleared first, so that a loss of focus while the value is being set does not commit a second
    // time.
    m_modified = false;
    m_value.SetValue(GetText());
}

// BeginCapture and EndCapture each test m_captureOnFocus when called, so it must not change while
// the box has the focus, or a capture would be left without its partner.
void CTextEditBoxBase::BeginCapture()
{
    if (m_captureOnFocus)
        m_capture.BeginCapture();
}

void CTextEditBoxBase::EndCapture()
{
    if (m_captureOnFocus)
        m_capture.EndCapture();
}

// Does more than repaint: text typed but not yet committed is replaced by the value's text. Equal
// text is not sent again, which would lose the caret position. A null value empties the control.
void CTextEditBoxBase::Invalidate()
{
    CWidget::Invalidate();
    if (m_updating || GetSystemObject() == nullptr)
        return;
    // WM_SETTEXT makes the control send EN_UPDATE, which can set the value and come back here
    // through its changed event; the flag ends that loop.
    m_updating = true;
    const char* shown = GetText();
    const char* value = m_value.GetValue();
    if (value == nullptr || std::strcmp(shown, value) != 0)
        Platform::SendMessage(GetSystemObject(), Platform::WM_SETTEXT, 0,
                              reinterpret_cast<Platform::LPARAM>(value != nullptr ? value : ""));
    m_updating = false;
}

// Answers the control's request for colours before it draws. The text colours go into the device
// context, while the returned brush fills the rest of the box; it stays owned here, so it must
// last until the painting is done.
void CTextEditBoxBase::AnswerColors(INativeEvent& event)
{
    if (reinterpret_cast<Platform::HWND>(event.GetLParam()) != GetSystemObject()) {
        event.SetResult(0);
        return;
    }
    if (const auto dc = reinterpret_cast<Platform::HDC>(event.GetWParam())) {
        Platform::SetTextColor(dc, ToColorRef(m_textColor));
        Platform::SetBkColor(dc, ToColorRef(m_textBackgroundColor));
    }
    if (m_brush == nullptr)
        m_brush = Platform::CreateSolidBrush(ToColorRef(m_backgroundColor));
    event.SetResult(reinterpret_cast<Platform::LRESULT>(m_brush));
}

void CTextEditBoxBase::HandleEvent(INativeEvent& event)
{
    switch (event.GetMessage()) {
    case Platform::WM_SETFOCUS:
        BeginCapture();
        CWidget::HandleEvent(event);
        event.SetResult(0);
        return;
    case Platform::WM_KILLFOCUS:
        // The commit comes before EndCapture so that the change still falls inside the capture.
        if (m_modified)
            Commit();
        EndCapture();
        break;
    case Platform::WM_PAINT:
        CWidget::HandleEvent(event);
        // Only after the base class has painted, because the control may ask for the brush during
        // that call.
        DeleteBrush();
        return;
    case Platform::WM_CHAR:
        if (event.GetWParam() == '\r') {
            if (m_modified)
                Commit();
            // The focus stays in the box after Return, so this capture is closed and a new one
            // opened for what is typed next. Listeners of the return key are told last and find
            // the value already written.
            EndCapture();
            BeginCapture();
            m_returnKeyEvent.Notify();
            event.SetResult(0);
            CWidget::Invalidate();
            return;
        }
        // Tab and Return are kept from the edit control, which as a single-line box would only
        // beep at them.
        if (event.GetWParam() == '\t') {
            event.SetResult(0);
            CWidget::Invalidate();
            return;
        }
        // Ctrl-C copies: it leaves an earlier modification as it was.
        if (event.GetWParam() != 3)
            m_modified = true;
        CWidget::HandleEvent(event);
        // The base version only repaints; the box's own Invalidate would put the old value back
        // over the character just typed.
        CWidget::Invalidate();
        return;
    case ReflectedCommand:
        // EN_UPDATE is in the high word of wParam and comes once the text has changed but before
        // it is drawn.
        if (((event.GetWParam() >> 16) & 0xFFFF) == Platform::EN_UPDATE && m_changeOnType) {
            // The box keeps what is being typed: the value's text coming back at each key would
            // replace a lone "-" with the old value and send the next digit after it.
            const bool updating = m_updating;
            m_updating = true;
            m_value.SetValue(GetText());
            // Restores the earlier state instead of false, since this can run inside Invalidate's
            // WM_SETTEXT, where the flag must stay set.
            m_updating = updating;
        }
        break;
    case ReflectedColorEdit:
    case ReflectedColorStatic:
        // Returns without the base class, so the brush set as the result is what the control
        // receives.
        AnswerColors(event);
        return;
    default:
        break;
    }
    CWidget::HandleEvent(event);
}

} // namespace Zorvik::GUI::Widgets
