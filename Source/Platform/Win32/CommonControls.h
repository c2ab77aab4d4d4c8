#pragma once

#include "Platform/Win32/Constants.h"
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

inline constexpr const char* WC_EDIT = "Edit";
inline constexpr const char* WC_COMBOBOX = "ComboBox";

// "Edit": one line with a caret and a selection; Ctrl-C, Ctrl-V and Ctrl-X go through the
// clipboard. Each change by the user is told as EN_UPDATE, then EN_CHANGE.
inline constexpr DWORD ES_AUTOHSCROLL = 0x0080;
inline constexpr UINT EM_GETSEL = 0x00B0;
inline constexpr UINT EM_SETSEL = 0x00B1;
inline constexpr WORD EN_CHANGE = 0x0300;
inline constexpr WORD EN_UPDATE = 0x0400;
inline constexpr const char* WC_TABCONTROL = "SysTabControl32";

// "ComboBox": the drop-down list form. Its list opens as a popup shown by the menu provider.
inline constexpr DWORD CBS_DROPDOWNLIST = 0x0003;
inline constexpr UINT CB_ADDSTRING = 0x0143;
inline constexpr UINT CB_GETCOUNT = 0x0146;
inline constexpr UINT CB_GETCURSEL = 0x0147;
inline constexpr UINT CB_GETLBTEXT = 0x0148;
inline constexpr UINT CB_RESETCONTENT = 0x014B;
inline constexpr UINT CB_SETCURSEL = 0x014E;
inline constexpr UINT CB_SHOWDROPDOWN = 0x014F;
inline constexpr UINT CB_INITSTORAGE = 0x0161;
inline constexpr LRESULT CB_ERR = -1;
inline constexpr WORD CBN_SELCHANGE = 1;
inline constexpr WORD CBN_SELENDOK = 9;
inline constexpr WORD CBN_SELENDCANCEL = 10;

// "SysTabControl32".
struct TCITEM {
    UINT mask = 0;
    DWORD dwState = 0;
    DWORD dwStateMask = 0;
    char* pszText = nullptr;
    int cchTextMax = 0;
    int iImage = -1;
    LPARAM lParam = 0;
};
inline constexpr UINT TCIF_TEXT = 0x0001;
inline constexpr UINT TCIF_IMAGE = 0x0002;
inline constexpr UINT TCM_GETITEMCOUNT = 0x1304;
inline constexpr UINT TCM_INSERTITEM = 0x1307;
inline constexpr UINT TCM_DELETEALLITEMS = 0x1309;
// lParam: the RECT that receives the tab's place in the control.
inline constexpr UINT TCM_GETITEMRECT = 0x130A;
inline constexpr UINT TCM_GETCURSEL = 0x130B;
inline constexpr UINT TCM_SETCURSEL = 0x130C;
// Notification codes of WM_NOTIFY; a non-zero answer to TCN_SELCHANGING keeps the tab.
inline constexpr UINT TCN_SELCHANGE = static_cast<UINT>(-551);
inline constexpr UINT TCN_SELCHANGING = static_cast<UINT>(-552);
// The height of the row of tabs; pages lie below it.
inline constexpr int TabRowHeight = 24;

// "tooltips_class32": one tool per window. The control is an owned popup that never takes the
// pointer; the mouse messages of the tool reach it only through TTM_RELAYEVENT. A relayed move
// arms the initial delay, after which the tip shows below the pointer (its title is the tip's
// text) until the auto-pop delay, a deactivation or a move out of the tool.
inline constexpr const char* TOOLTIPS_CLASS = "tooltips_class32";
struct TOOLINFO {
    UINT cbSize = sizeof(TOOLINFO);
    UINT uFlags = 0;
    HWND hwnd = nullptr;
    UINT_PTR uId = 0;
    RECT rect;
    HINSTANCE hinst = nullptr;
    char* lpszText = nullptr;
    LPARAM lParam = 0;
    void* lpReserved = nullptr;
};
inline constexpr DWORD TTS_ALWAYSTIP = 0x01;
inline constexpr DWORD TTS_NOPREFIX = 0x02;
inline constexpr DWORD TTS_BALLOON = 0x40;
inline constexpr UINT TTF_IDISHWND = 0x0001;
inline constexpr UINT TTF_TRANSPARENT = 0x0100;
inline constexpr UINT TTM_ACTIVATE = 0x0401;
inline constexpr UINT TTM_SETDELAYTIME = 0x0403;
inline constexpr UINT TTM_ADDTOOL = 0x0404;
inline constexpr UINT TTM_RELAYEVENT = 0x0407;
inline constexpr UINT TTM_UPDATETIPTEXT = 0x040C;
inline constexpr UINT TTM_SETTIPBKCOLOR = 0x0413;
inline constexpr UINT TTM_SETTIPTEXTCOLOR = 0x0414;
inline constexpr UINT TTM_GETDELAYTIME = 0x0415;
inline constexpr UINT TTM_GETTIPBKCOLOR = 0x0416;
inline constexpr UINT TTM_GETTIPTEXTCOLOR = 0x0417;
inline constexpr UINT TTM_SETMAXTIPWIDTH = 0x0418;
inline constexpr UINT TTM_GETMAXTIPWIDTH = 0x0419;
// TTM_SETDELAYTIME's wParam; its lParam's low word is the time, -1 (0xFFFF) the default.
inline constexpr WPARAM TTDT_AUTOMATIC = 0;
inline constexpr WPARAM TTDT_RESHOW = 1;
inline constexpr WPARAM TTDT_AUTOPOP = 2;
inline constexpr WPARAM TTDT_INITIAL = 3;

inline constexpr UINT WM_SETFONT = 0x0030;
inline constexpr UINT WM_GETFONT = 0x0031;

} // namespace Platform
