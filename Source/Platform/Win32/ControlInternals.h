#pragma once

#include "Platform/Gdi/GdiTypes.h"
#include "Platform/Win32/Constants.h"
#include "Platform/Win32/Windows.h"

// What the common controls share: their classes' registration and the state of one control
// window, kept in its first extra word and freed with the window.
namespace Platform {

void RegisterButtonClass();
void RegisterTabControlClass();
void RegisterComboBoxClass();
void RegisterEditClass();
void RegisterTooltipClass();

// Sends the control's parent WM_COMMAND with the control's identifier and the notification code.
void NotifyParent(HWND control, WORD code);
// WM_SETFONT: the control keeps the font (null: the default GUI font) and redraws when asked.
LRESULT SetControlFont(HWND control, HFONT& kept, WPARAM font, LPARAM redraw);
// WM_GETFONT: the font the control draws with.
LRESULT GetControlFont(HFONT kept);

template <class T>
T& GetControlState(HWND hwnd)
{
    auto* state = reinterpret_cast<T*>(GetWindowLongPtr(hwnd, 0));
    if (state == nullptr) {
        state = new T;
        SetWindowLongPtr(hwnd, 0, reinterpret_cast<LONG_PTR>(state));
    }
    return *state;
}

template <class T>
void FreeControlState(HWND hwnd)
{
    delete reinterpret_cast<T*>(GetWindowLongPtr(hwnd, 0));
    SetWindowLongPtr(hwnd, 0, 0);
}

} // namespace Platform
