#pragma once

#include "Platform/Win32/Types.h"

// The common controls: window classes of the layer's own, drawn with cairo in one plain look
// from the system colours. Initialising registers them (as global classes, once).
namespace Platform {

struct INITCOMMONCONTROLSEX {
    DWORD dwSize = sizeof(INITCOMMONCONTROLSEX);
    DWORD dwICC = 0;
};

inline constexpr DWORD ICC_WIN95_CLASSES = 0x000000FF;

void InitCommonControls();
bool InitCommonControlsEx(const INITCOMMONCONTROLSEX* init);

inline constexpr const char* WC_BUTTON = "Button";

// "Button" styles.
inline constexpr DWORD BS_PUSHBUTTON = 0x0000;
inline constexpr DWORD BS_DEFPUSHBUTTON = 0x0001;
inline constexpr DWORD BS_AUTOCHECKBOX = 0x0003;
inline constexpr DWORD BS_TYPEMASK = 0x000F;
inline constexpr DWORD BS_PUSHLIKE = 0x1000;

// "Button" messages, states and notifications (the high word of WM_COMMAND's wParam).
inline constexpr UINT BM_GETCHECK = 0x00F0;
inline constexpr UINT BM_SETCHECK = 0x00F1;
inline constexpr UINT BM_CLICK = 0x00F5;
inline constexpr WPARAM BST_UNCHECKED = 0x0000;
inline constexpr WPARAM BST_CHECKED = 0x0001;
inline constexpr WORD BN_CLICKED = 0;
inline constexpr WORD BN_DOUBLECLICKED = 5;

inline constexpr UINT WM_SETFONT = 0x0030;
inline constexpr UINT WM_GETFONT = 0x0031;

} // namespace Platform
