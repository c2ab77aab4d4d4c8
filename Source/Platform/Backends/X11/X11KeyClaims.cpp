/*
 * Finds the keys a window reads by asking it about key presses that are made up and never
 * delivered. FindReadKeys goes through the keyboard's codes, has ReadKey translate each one plain
 * and shifted, and puts the result to the window through WM_GETDLGCODE. Wanted keys come back as
 * one grab per state of the locks, for which the caller passes in the modifier from
 * FindNumLockModifier.
 */
#include "Platform/Backends/X11/X11KeyClaims.h"

#include "Platform/Backends/X11/X11Keys.h"
#include "Platform/Win32/Constants.h"
#include "Platform/Win32/Messages.h"
#include "Platform/Win32/WindowConstants.h"

#include <X11/XKBlib.h>
#include <X11/Xutil.h>
#include <X11/keysym.h>

#include <cstring>

namespace Platform::X11 {

namespace {

// The window may answer for this very message with DLGC_WANTMESSAGE; failing that, its general
// flags for characters, arrows or Tab decide.
bool WantsMessage(HWND hwnd, UINT message, WPARAM wParam)
{
    MSG asked{};
    asked.hwnd = hwnd;
    asked.message = message;
    asked.wParam = wParam;
    asked.lParam = 1;
    const LRESULT code = SendMessage(hwnd, WM_GETDLGCODE, wParam, reinterpret_cast<LPARAM>(&asked));
    if ((code & DLGC_WANTMESSAGE) != 0)
        return true;
    if (message == WM_CHAR)
        return (code & DLGC_WANTCHARS) != 0;
    const bool arrow = wParam == VK_LEFT || wParam == VK_RIGHT || wParam == VK_UP || wParam == VK_DOWN;
    return (arrow && (code & DLGC_WANTARROWS) != 0) || (wParam == VK_TAB && (code & DLGC_WANTTAB) != 0);
}

bool WantsKey(HWND hwnd, const CKeyMeaning& key)
{
    // A key counts when either its press or its character is wanted. Only the first UTF-8 byte is
    // asked about, and the cast keeps one above 0x7F from turning negative.
    return (key.virtualKey != 0 && WantsMessage(hwnd, WM_KEYDOWN, static_cast<WPARAM>(key.virtualKey)))
        || (!key.text.empty() && WantsMessage(hwnd, WM_CHAR, static_cast<unsigned char>(key.text[0])));
}

} // namespace

unsigned int FindNumLockModifier(Display* display)
{
    const KeyCode numLock = XKeysymToKeycode(display, XK_Num_Lock);
    XModifierKeymap* map = XGetModifierMapping(display);
    unsigned int modifier = 0;
    if (map == nullptr)
        return 0;
    // Unused places in the map hold 0, so a keyboard without the key (code 0) must not be searched
    // for. A match in row 4 gives 1 << 4, which is Mod2Mask.
    for (int index = 0; index < 8 && numLock != 0 && modifier == 0; ++index)
        for (int key = 0; key < map->max_keypermod; ++key)
            if (map->modifiermap[index * map->max_keypermod + key] == numLock)
                modifier = 1u << index;
    XFreeModifiermap(map);
    return modifier;
}

bool TakesTyping(HWND hwnd)
{
    return WantsMessage(hwnd, WM_CHAR, 'a');
}

std::vector<CKeyGrab> FindReadKeys(Display* display, HWND hwnd, unsigned int numLock)
{
    std::vector<CKeyGrab> keys;
    int first = 0;
    int last = 0;
    XDisplayKeycodes(display, &first, &last);
    // A passive grab matches its modifiers exactly, so a lock that is on would defeat a grab made
    // without it. With Num Lock on Mod2 a shifted key gets four grabs: 1, 3, 17 and 19.
    std::vector<unsigned int> locks{0, LockMask};
    if (numLock != 0)
        locks.insert(locks.end(), {numLock, LockMask | numLock});
    for (int code = first; code <= last; ++code) {
        for (unsigned int shift : {0u, static_cast<unsigned int>(ShiftMask)}) {
            // A modifier's state comes with every event: its own key stays the host's.
            const KeySym symbol = XkbKeycodeToKeysym(display, static_cast<KeyCode>(code), 0, shift != 0 ? 1 : 0);
            if (symbol == NoSymbol || IsModifierKey(symbol))
                continue;
            XKeyEvent press;
            std::memset(&press, 0, sizeof press);
            press.type = KeyPress;
            press.display = display;
            press.keycode = static_cast<unsigned int>(code);
            press.state = shift;
            if (!WantsKey(hwnd, ReadKey(press)))
                continue;
            for (unsigned int lock : locks)
                keys.push_back(CKeyGrab{static_cast<KeyCode>(code), shift | lock});
        }
    }
    return keys;
}

} // namespace Platform::X11
