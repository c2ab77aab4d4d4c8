/*
 * Draws message boxes in a window of their own and waits in a modal loop for a button, a key,
 * closing or a time-out. The two provider methods turn a type or label lines into buttons with
 * answer codes. Run then wraps the text, sizes and places the window, disables the owner and loops
 * until Finish stores an answer. Painting and hit testing both take the buttons' places from
 * GetButtonRect, so they agree on where a button is.
 */
#include "Platform/Backends/X11/CDrawnMessageBox.h"

#include "Platform/Backends/X11/CX11Display.h"
#include "Platform/Backends/X11/X11WorkArea.h"
#include "Platform/Gdi/Gdi.h"
#include "Platform/Gdi/WordWrap.h"
#include "Platform/Shell/MessageBox.h"
#include "Platform/Win32/Messages.h"
#include "Platform/Win32/WindowGeometry.h"
#include "Platform/Win32/WindowInternals.h"
#include "Platform/Win32/WindowState.h"
#include "Platform/Win32/Windows.h"

#include <algorithm>
#include <cmath>
#include <sstream>

namespace Platform::X11 {

namespace {

constexpr int Margin = 12;
constexpr int IconSize = 32;
constexpr int TextWidth = 360;
constexpr int ButtonWidth = 84;
constexpr int ButtonHeight = 26;
constexpr UINT_PTR TimeOutTimer = 1;

// Bits 4 to 7 hold the icon: MB_OKCANCEL with MB_ICONWARNING is 0x31 and gives 0x30. 0 means no
// icon.
UINT IconOf(UINT type)
{
    return type & 0xF0;
}

} // namespace

// Needs at least one button, as the clamp's upper bound would otherwise be -1. A default past the
// end selects the last button. m_selected must be declared after m_buttons, whose size it reads.
CDrawnMessageBox::CDrawnMessageBox(std::string text, UINT type, std::vector<CButton> buttons, int defaultButton,
                                   int cancelAnswer)
    : m_text(std::move(text)), m_type(type), m_buttons(std::move(buttons)),
      m_selected(std::clamp(defaultButton, 0, static_cast<int>(m_buttons.size()) - 1)), m_cancelAnswer(cancelAnswer)
{
}

// Counts from the right edge: with width 400 and two buttons, button 1 spans 304 to 388 and button
// 0 spans 212 to 296, 8 pixels apart.
RECT CDrawnMessageBox::GetButtonRect(int index, int count, int width, int height)
{
    const int right = width - Margin - (count - 1 - index) * (ButtonWidth + 8);
    return RECT{right - ButtonWidth, height - Margin - ButtonHeight, right, height - Margin};
}

// The note takes one of the fitting places: 10 lines with room for 4 keep 3 and report 7 as not
// shown. Room for less than one line counts as one.
std::vector<std::string> CDrawnMessageBox::CutToFit(std::vector<std::string> lines, int fitting)
{
    fitting = std::max(fitting, 1);
    if (static_cast<int>(lines.size()) <= fitting)
        return lines;
    const std::size_t kept = static_cast<std::size_t>(fitting - 1);
    const std::size_t cut = lines.size() - kept;
    lines.resize(kept);
    lines.push_back("(" + std::to_string(cut) + " more lines not shown)");
    return lines;
}

std::vector<std::string> CDrawnMessageBox::WrapText(cairo_t* context, double width) const
{
    return WrapWords(m_text, width, [context](const std::string& line) { return CDrawnWindow::MeasureText(context, line); });
}

// Returns the answer of the button, key or time-out that ended the box, or 0 if no box could be
// shown.
int CDrawnMessageBox::Run(HWND requestedOwner, const char* caption, int timeout)
{
    const HWND owner = FindDialogOwner(requestedOwner);
    // Without a connection nobody would see the box, and nobody could close it.
    CX11Connection* connection = CX11Display::GetInstance().GetThreadConnection();
    if (connection == nullptr)
        return 0;
    // Measured first, to size the box.
    cairo_surface_t* scratch = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 1, 1);
    cairo_t* measure = cairo_create(scratch);
    m_lines = WrapText(measure, TextWidth);
    cairo_destroy(measure);
    cairo_surface_destroy(scratch);

    // The box fits in the work area, so its buttons can always be reached: text that does not
    // fit is cut.
    const RECT work = ReadWorkArea(connection->GetDisplay());
    const DWORD style = WS_CAPTION | WS_SYSMENU | WS_VISIBLE;
    RECT frame{0, 0, 0, 0};
    // Grown from an empty rectangle, the result is the size of the frame alone.
    AdjustWindowRectEx(&frame, style, false, 0);
    const int frameHeight = frame.bottom - frame.top;
    // Margins above the text, below it and below the buttons, plus the button row: 3 * 12 + 26 =
    // 62.
    const int fixedHeight = Margin + Margin + ButtonHeight + Margin;
    m_lines = CutToFit(std::move(m_lines), (work.bottom - work.top - frameHeight - fixedHeight) / LineHeight);

    const int textLeft = Margin + (IconOf(m_type) != 0 ? IconSize + Margin : 0);
    const int count = static_cast<int>(m_buttons.size());
    // Without an icon the text needs 12 + 360 + 12 = 384, so four buttons with 4 * 92 + 24 = 392
    // set the width. With an icon the text needs 428 and wins.
    const int width = std::max(textLeft + TextWidth + Margin, count * (ButtonWidth + 8) + 2 * Margin);
    const int height = fixedHeight + std::max(IconSize, static_cast<int>(m_lines.size()) * LineHeight);
    RECT outer{0, 0, width, height};
    AdjustWindowRectEx(&outer, style, false, 0);
    const int outerWidth = outer.right - outer.left;
    const int outerHeight = outer.bottom - outer.top;
    const POINT place = PlaceOverOwner(connection->GetDisplay(), owner, outerWidth, outerHeight);

    // An owner that is already disabled, perhaps by another box, is not enabled at the end either.
    const bool disableOwner = owner != nullptr && IsWindowEnabled(owner);
    // Keys go to the focus: the window that had it gets it back, also when the box has no
    // owner, or the keys typed after the box would reach no window at all.
    const HWND focusBefore = GetFocus();
    // Comes before the owner is disabled, so a failure here leaves nothing to undo.
    if (!Create(owner, style, 0, place.x, place.y, outerWidth, outerHeight, caption))
        return 0;
    connection->KeepOverOwner(GetWindow(), place);
    connection->TakeKeyboardWhenShown(GetWindow());
    if (disableOwner)
        EnableWindow(owner, false);
    SetFocus(GetWindow());
    // Zero or a negative timeout means the box waits without limit.
    if (timeout > 0)
        SetTimer(GetWindow(), TimeOutTimer, static_cast<UINT>(timeout), nullptr);
    RunModal(m_done);
    // Must come before the focus check below, which would reject an owner that had the focus and
    // is still disabled.
    if (disableOwner)
        EnableWindow(owner, true);
    if (IsWindow(focusBefore) && IsWindowEnabled(focusBefore))
        SetFocus(focusBefore);
    else if (disableOwner)
        SetFocus(owner);
    // If the loop ended without Finish, that counts as cancelling.
    return m_done ? m_answer : m_cancelAnswer;
}

// The first answer stands: a time-out that arrives after a click is ignored. m_done is set before
// the window is hidden, so a message that hiding causes cannot change the answer.
void CDrawnMessageBox::Finish(int answer)
{
    if (m_done)
        return;
    m_answer = answer;
    m_done = true;
    if (HWND window = GetWindow())
        ShowWindow(window, SW_HIDE);
}

int CDrawnMessageBox::FindButton(POINT point) const
{
    RECT client;
    GetClientRect(GetWindow(), &client);
    const int count = static_cast<int>(m_buttons.size());
    for (int index = 0; index < count; ++index) {
        const RECT rect = GetButtonRect(index, count, client.right, client.bottom);
        if (Contains(rect, point))
            return index;
    }
    return -1;
}

void CDrawnMessageBox::Paint(cairo_t* context, int width, int height)
{
    int textLeft = Margin;
    if (const UINT icon = IconOf(m_type); icon != 0) {
        // A disc in the icon's colour with its sign: i, ? or !.
        const bool error = icon == MB_ICONERROR;
        const bool warning = icon == MB_ICONWARNING;
        cairo_arc(context, Margin + IconSize / 2.0, Margin + IconSize / 2.0, IconSize / 2.0, 0, 2 * M_PI);
        cairo_set_source_rgb(context, error ? 0.8 : warning ? 0.9 : 0.2, error ? 0.15 : warning ? 0.6 : 0.45,
                             error ? 0.15 : warning ? 0.1 : 0.8);
        cairo_fill(context);
        cairo_set_source_rgb(context, 1, 1, 1);
        // Errors get an x on red and warnings a ! on orange; a question and any other icon share
        // the blue disc.
        const std::string sign = error ? "x" : warning ? "!" : icon == MB_ICONQUESTION ? "?" : "i";
        const double signWidth = MeasureText(context, sign, true);
        DrawText(context, sign, Margin + (IconSize - signWidth) / 2, Margin + IconSize / 2.0 + 5, true);
        // The same offset as textLeft in Run, 12 + 32 + 12 = 56, so the lines wrapped there fit
        // the width.
        textLeft += IconSize + Margin;
    }
    SetColor(context, COLOR_WINDOWTEXT);
    int baseline = Margin + 14;
    for (const std::string& line : m_lines) {
        DrawText(context, line, textLeft, baseline);
        baseline += LineHeight;
    }
    const int count = static_cast<int>(m_buttons.size());
    for (int index = 0; index < count; ++index) {
        const RECT rect = GetButtonRect(index, count, width, height);
        DrawButton(context, m_buttons[static_cast<std::size_t>(index)].label, rect.left, rect.top, rect.right - rect.left,
                   rect.bottom - rect.top, index == m_selected, index == m_pressed);
    }
}

bool CDrawnMessageBox::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result)
{
    const int count = static_cast<int>(m_buttons.size());
    result = 0;
    switch (message) {
    case WM_LBUTTONDOWN:
        m_pressed = FindButton(PointOfMessage(lParam));
        // Brings the release here even when the mouse has left the window, so the button does not
        // stay drawn as pressed.
        SetCapture(GetWindow());
        Redraw();
        return true;
    case WM_LBUTTONUP: {
        const int released = FindButton(PointOfMessage(lParam));
        const int pressed = m_pressed;
        m_pressed = -1;
        ReleaseCapture();
        Redraw();
        // Sliding off the button before letting go takes the click back.
        if (pressed >= 0 && pressed == released)
            Finish(m_buttons[static_cast<std::size_t>(pressed)].answer);
        return true;
    }
    case WM_KEYDOWN:
        // Tab, Right and Left wrap round: with three buttons, Left from 0 gives (0 + 3 - 1) % 3 =
        // 2. Adding count keeps the value from going negative.
        if (wParam == VK_RETURN || wParam == VK_SPACE)
            Finish(m_buttons[static_cast<std::size_t>(m_selected)].answer);
        else if (wParam == VK_ESCAPE)
            Finish(m_cancelAnswer);
        else if (wParam == VK_TAB || wParam == VK_RIGHT)
            m_selected = (m_selected + 1) % count;
        else if (wParam == VK_LEFT)
            m_selected = (m_selected + count - 1) % count;
        Redraw();
        return true;
    case WM_TIMER:
        if (wParam == TimeOutTimer) {
            // A timer repeats until it is killed, and this one is needed once.
            KillTimer(GetWindow(), TimeOutTimer);
            Finish(IDTIMEOUT);
        }
        return true;
    case WM_CLOSE:
        // Finish only hides the window, which has to exist until Run has left its loop.
        Finish(m_cancelAnswer);
        return true;
    default:
        return false;
    }
}

CX11MessageBoxes& CX11MessageBoxes::GetInstance()
{
    static CX11MessageBoxes boxes;
    return boxes;
}

// The low four bits pick the buttons. cancel answers Escape and closing the window, and is a code
// the box's own buttons can give: a Yes/No box answers IDNO, a plain OK box IDOK.
int CX11MessageBoxes::ShowMessageBox(HWND owner, const char* text, const char* caption, UINT type)
{
    using CButton = CDrawnMessageBox::CButton;
    std::vector<CButton> buttons;
    int cancel = IDCANCEL;
    switch (type & 0x0F) {
    case MB_OKCANCEL: buttons = {{"OK", IDOK}, {"Cancel", IDCANCEL}}; break;
    case MB_ABORTRETRYIGNORE:
        buttons = {{"Abort", IDABORT}, {"Retry", IDRETRY}, {"Ignore", IDIGNORE}};
        cancel = IDABORT;
        break;
    case MB_YESNOCANCEL: buttons = {{"Yes", IDYES}, {"No", IDNO}, {"Cancel", IDCANCEL}}; break;
    case MB_YESNO:
        buttons = {{"Yes", IDYES}, {"No", IDNO}};
        cancel = IDNO;
        break;
    case MB_RETRYCANCEL: buttons = {{"Retry", IDRETRY}, {"Cancel", IDCANCEL}}; break;
    default:
        buttons = {{"OK", IDOK}};
        cancel = IDOK;
        break;
    }
    // Bits 8 and 9 hold the index of the default button: MB_DEFBUTTON2 is 0x100 and gives 1.
    const int defaultButton = static_cast<int>((type >> 8) & 0x3);
    CDrawnMessageBox box(text, type, std::move(buttons), defaultButton, cancel);
    return box.Run(owner, caption, 0);
}

// Each line of labels becomes a button, with answers counting up from IDCUSTOM1: "Keep\nDiscard"
// gives IDCUSTOM1 and IDCUSTOM1 + 1. Lines past the fourth are dropped, and empty labels give a
// single OK button, as a box needs one.
int CX11MessageBoxes::ShowCustomMessageBox(HWND owner, const char* text, const char* caption, UINT type,
                                           const char* labels, int timeout)
{
    std::vector<CDrawnMessageBox::CButton> buttons;
    std::istringstream lines(labels);
    std::string label;
    while (std::getline(lines, label) && buttons.size() < 4)
        buttons.push_back({label, IDCUSTOM1 + static_cast<int>(buttons.size())});
    if (buttons.empty())
        buttons.push_back({"OK", IDCUSTOM1});
    CDrawnMessageBox box(text, type, std::move(buttons), 0, IDCANCEL);
    return box.Run(owner, caption, timeout);
}

} // namespace Platform::X11
