#pragma once

#include "Platform/Win32/Types.h"
#include "Platform/Win32/WindowConstants.h"

// The pointer and the keyboard: the cursor, mouse tracking, hit testing and key translation.
namespace Platform {

struct TRACKMOUSEEVENT {
    DWORD cbSize = sizeof(TRACKMOUSEEVENT);
    DWORD dwFlags = 0;
    HWND hwndTrack = nullptr;
    DWORD dwHoverTime = HOVER_DEFAULT;
};

// Answers the previous cursor.
HCURSOR SetCursor(HCURSOR cursor);
HCURSOR GetCursor();
bool GetCursorPos(POINT* point);
// WM_MOUSELEAVE when the pointer leaves the window (at once when it is not over it);
// WM_MOUSEHOVER once when it rests on the client area for the hover time. Either ends the
// tracking of both.
bool TrackMouseEvent(TRACKMOUSEEVENT* track);
// The milliseconds HOVER_DEFAULT stands for.
UINT GetMouseHoverTime();

// The deepest visible window under a screen point that does not answer WM_NCHITTEST with
// HTTRANSPARENT; null over no window.
HWND WindowFromPoint(POINT point);

// The character of a key with the given key state (US layout): Shift and Caps Lock for
// letters, Shift for digits and signs, Control with a letter for its control code. Answers
// how many characters were written (0 or 1).
int ToAscii(UINT virtualKey, UINT scanCode, const BYTE* keyState, WORD* character, UINT flags);
// Character messages come with their keys from the input back-end, so there is nothing to
// translate; answers false.
bool TranslateMessage(const MSG* msg);

} // namespace Platform
