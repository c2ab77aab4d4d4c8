#pragma once

#include "Platform/Win32/Types.h"
#include "Platform/Win32/WindowConstants.h"

// Visibility, enabled state, focus, activation, capture, layered alpha and text of windows.
// Focus, the active window and the capture belong to the thread whose windows they name.
namespace Platform {

// Answers whether the window was visible before.
bool ShowWindow(HWND hwnd, int command);
// WS_VISIBLE on the window and on every parent up to its top-level window.
bool IsWindowVisible(HWND hwnd);
// Answers whether the window was disabled before. Sends WM_ENABLE when the state changes.
bool EnableWindow(HWND hwnd, bool enable);
bool IsWindowEnabled(HWND hwnd);

// Sends WM_KILLFOCUS and WM_SETFOCUS, activating the window's top-level window first.
// Answers the previous focus window.
HWND SetFocus(HWND hwnd);
HWND GetFocus();
// A top-level window: sends WM_ACTIVATE to the window losing and the one gaining activation.
HWND SetActiveWindow(HWND hwnd);
HWND GetActiveWindow();
bool SetForegroundWindow(HWND hwnd);
HWND GetForegroundWindow();
// Mouse input goes to the capture window wherever the pointer is. The window losing the
// capture gets WM_CAPTURECHANGED.
HWND SetCapture(HWND hwnd);
bool ReleaseCapture();
HWND GetCapture();

// Needs WS_EX_LAYERED.
bool SetLayeredWindowAttributes(HWND hwnd, DWORD colorKey, BYTE alpha, DWORD flags);
bool GetLayeredWindowAttributes(HWND hwnd, DWORD* colorKey, BYTE* alpha, DWORD* flags);

// Through WM_GETTEXT, WM_GETTEXTLENGTH and WM_SETTEXT.
int GetWindowText(HWND hwnd, char* buffer, int capacity);
int GetWindowTextLength(HWND hwnd);
bool SetWindowText(HWND hwnd, const char* text);

LONG GetWindowLong(HWND hwnd, int index);
LONG SetWindowLong(HWND hwnd, int index, LONG value);

} // namespace Platform
