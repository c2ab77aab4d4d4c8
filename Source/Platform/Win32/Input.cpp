/*
 * Finds the window under a screen point, turns key codes into characters and gives the default
 * answers to input messages. WindowFromPoint tries the top-level windows in z-order and FindAt
 * descends into their children, asking candidates with WM_NCHITTEST; a window that leaves that
 * message to DefaultInputProcedure is answered there from its rectangles. The cursor and mouse
 * tracking calls hold no state here and go to the CInputRouter instance.
 */
#include "Platform/Win32/Input.h"

#include "Platform/Win32/CInputRouter.h"
#include "Platform/Win32/CWindowTable.h"
#include "Platform/Win32/Constants.h"
#include "Platform/Win32/Messages.h"
#include "Platform/Win32/ScrollBarInternals.h"
#include "Platform/Win32/WindowGeometry.h"
#include "Platform/Win32/WindowInternals.h"
#include "Platform/Win32/WindowState.h"
#include "Platform/Win32/Windows.h"

#include <cstdint>

namespace Platform {

// Puts y in the high and x in the low 16 bits, so a point left of or above the origin survives:
// (-5, 10) becomes 0x000AFFFB. Coordinates outside -32768 to 32767 lose their upper bits.
LPARAM PackScreenPoint(POINT point)
{
    return static_cast<LPARAM>((static_cast<std::uint32_t>(point.y & 0xFFFF) << 16)
                               | static_cast<std::uint32_t>(point.x & 0xFFFF));
}

// The casts to a signed 16-bit type bring negative coordinates back: a low half of 0xFFFB reads as
// -5, where the mask alone would give 65531.
POINT UnpackScreenPoint(LPARAM lParam)
{
    return POINT{static_cast<std::int16_t>(lParam & 0xFFFF), static_cast<std::int16_t>((lParam >> 16) & 0xFFFF)};
}

// Right and bottom are exclusive, so windows side by side never share a pixel and an empty
// rectangle contains nothing.
bool Contains(const RECT& rect, POINT point)
{
    return point.x >= rect.left && point.x < rect.right && point.y >= rect.top && point.y < rect.bottom;
}

namespace {

enum class EHit { Found, Transparent, Blocked };

bool IsInClientArea(HWND hwnd, POINT point)
{
    POINT origin;
    RECT client;
    if (!GetClientOriginOnScreen(hwnd, origin) || !GetClientRect(hwnd, &client))
        return false;
    return Contains(RECT{origin.x, origin.y, origin.x + client.right, origin.y + client.bottom}, point);
}

// The deepest window at the point in this window's tree: children from the top down first
// (where the client area, which clips them, shows them), then the window itself unless it
// answers HTTRANSPARENT. A disabled child is passed over; a disabled top-level window takes
// the input (and drops it).
EHit FindAt(HWND hwnd, POINT point, HWND& found)
{
    if (IsInClientArea(hwnd, point)) {
        for (HWND child : CWindowTable::GetInstance().GetZOrderedSiblings(hwnd)) {
            RECT rect;
            if ((GetWindowLongPtr(child, GWL_STYLE) & WS_VISIBLE) == 0 || !GetWindowRect(child, &rect)
                || !Contains(rect, point) || !IsWindowEnabled(child))
                continue;
            // A child that answers transparent lets the loop go on to the siblings beneath it, and
            // at last to this window.
            if (FindAt(child, point, found) == EHit::Found)
                return EHit::Found;
        }
    }
    // Asked only after the children, so a window that is transparent itself can still have a child
    // found in it.
    if (SendMessage(hwnd, WM_NCHITTEST, 0, PackScreenPoint(point)) == HTTRANSPARENT)
        return EHit::Transparent;
    found = hwnd;
    return EHit::Found;
}

} // namespace

HCURSOR SetCursor(HCURSOR cursor)
{
    return CInputRouter::GetInstance().SetCursor(cursor);
}

HCURSOR GetCursor()
{
    return CInputRouter::GetInstance().GetCursor();
}

bool GetCursorPos(POINT* point)
{
    if (point == nullptr)
        return false;
    *point = CInputRouter::GetInstance().GetPosition();
    return true;
}

bool TrackMouseEvent(TRACKMOUSEEVENT* track)
{
    return track != nullptr && CInputRouter::GetInstance().Track(*track);
}

UINT GetMouseHoverTime()
{
    return 400;
}

HWND WindowFromPoint(POINT point)
{
    for (HWND topLevel : CWindowTable::GetInstance().GetZOrderedSiblings(nullptr)) {
        RECT rect;
        if (!IsWindowVisible(topLevel) || !GetWindowRect(topLevel, &rect) || !Contains(rect, point))
            continue;
        // Ends the search, so a disabled window does not let the input through to a window behind
        // it.
        if (!IsWindowEnabled(topLevel))
            return nullptr;
        HWND found = nullptr;
        if (FindAt(topLevel, point, found) == EHit::Found)
            return found;
    }
    return nullptr;
}

int ToAscii(UINT virtualKey, UINT, const BYTE* keyState, WORD* character, UINT)
{
    if (keyState == nullptr || character == nullptr)
        return 0;
    const bool shift = (keyState[VK_SHIFT] & 0x80) != 0;
    const bool control = (keyState[VK_CONTROL] & 0x80) != 0;
    const bool capsLock = (keyState[0x14] & 0x01) != 0;
    static const char digitsShifted[] = ")!@#$%^&*(";
    struct CSign {
        UINT key;
        char plain;
        char shifted;
    };
    static const CSign signs[] = {{0xBA, ';', ':'}, {0xBB, '=', '+'}, {0xBC, ',', '<'}, {0xBD, '-', '_'},
                                  {0xBE, '.', '>'}, {0xBF, '/', '?'}, {0xC0, '`', '~'}, {0xDB, '[', '{'},
                                  {0xDC, '\\', '|'}, {0xDD, ']', '}'}, {0xDE, '\'', '"'}};
    // Stays -1 for a key without a character; then 0 is returned and the output is left unwritten.
    int result = -1;
    // With Control the result is the letter's place in the alphabet: C (67) gives 67 - 65 + 1 = 3.
    // Otherwise Shift and Caps Lock cancel each other, so A with both on gives 'a'.
    if (virtualKey >= 'A' && virtualKey <= 'Z') {
        if (control)
            result = static_cast<int>(virtualKey - 'A' + 1);
        else
            result = static_cast<int>(shift != capsLock ? virtualKey : virtualKey - 'A' + 'a');
    } else if (control) {
        result = -1;
    } else if (virtualKey >= '0' && virtualKey <= '9') {
        result = shift ? digitsShifted[virtualKey - '0'] : static_cast<int>(virtualKey);
    } else if (virtualKey == VK_SPACE || virtualKey == VK_RETURN || virtualKey == VK_BACK || virtualKey == VK_TAB
               || virtualKey == VK_ESCAPE) {
        result = static_cast<int>(virtualKey);
    } else {
        for (const CSign& sign : signs)
            if (sign.key == virtualKey)
                result = shift ? sign.shifted : sign.plain;
    }
    if (result < 0)
        return 0;
    *character = static_cast<WORD>(result);
    return 1;
}

bool TranslateMessage(const MSG*)
{
    return false;
}

LRESULT DefaultInputProcedure(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_NCHITTEST: {
        const POINT point = UnpackScreenPoint(lParam);
        RECT window;
        POINT client = point;
        RECT clientRect;
        if (!GetWindowRect(hwnd, &window) || !Contains(window, point))
            return HTNOWHERE;
        // Converts a copy, because the scroll bar test below still needs the screen coordinates.
        ScreenToClient(hwnd, &client);
        GetClientRect(hwnd, &clientRect);
        if (Contains(clientRect, client))
            return HTCLIENT;
        if (const LRESULT bar = HitTestScrollBars(hwnd, point); bar != HTNOWHERE)
            return bar;
        return 18;
    }
    case WM_SETCURSOR:
        // The parent decides first; otherwise the class cursor over the client area.
        if (HWND parent = GetChildParent(hwnd); parent != nullptr && SendMessage(parent, WM_SETCURSOR, wParam, lParam) != 0)
            return 1;
        // The low word is the hit code. A window that sets its class cursor still answers 0, so a
        // child goes on after its parent's default handling and its own class cursor, if it has
        // one, wins.
        if ((lParam & 0xFFFF) == HTCLIENT && GetWindowClassCursor(hwnd) != nullptr)
            SetCursor(GetWindowClassCursor(hwnd));
        return 0;
    case WM_MOUSEACTIVATE:
        // The first non-zero answer from above wins; a top-level window that reaches this default
        // ends the chain with MA_ACTIVATE.
        if (HWND parent = GetChildParent(hwnd))
            if (LRESULT answer = SendMessage(parent, WM_MOUSEACTIVATE, wParam, lParam); answer != 0)
                return answer;
        return MA_ACTIVATE;
    case WM_ACTIVATE:
        if ((wParam & 0xFFFF) != WA_INACTIVE) {
            // Focus already on the window or inside it stays, so activation does not take it from
            // a child.
            HWND focus = GetFocus();
            if (focus != hwnd && !IsChild(hwnd, focus))
                SetFocus(hwnd);
        }
        return 0;
    case WM_MOUSEWHEEL:
        // An unhandled wheel message climbs from parent to parent until one handles it or the
        // top-level window answers 0.
        if (HWND parent = GetChildParent(hwnd))
            return SendMessage(parent, WM_MOUSEWHEEL, wParam, lParam);
        return 0;
    default:
        return 0;
    }
}

} // namespace Platform
