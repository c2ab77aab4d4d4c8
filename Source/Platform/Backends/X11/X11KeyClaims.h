#pragma once

#include "Platform/Win32/Types.h"

#include <X11/Xlib.h>

#include <vector>

// Which keys of the X keyboard a window of the layer reads, asked as a dialog asks its controls
// (WM_GETDLGCODE). Keys that no window of ours reads are left to the host, whose window gets
// them from the server as if ours were not there.
namespace Platform::X11 {

// A key as the server matches it for a passive grab: its code with exactly these modifiers.
struct CKeyGrab {
    KeyCode code = 0;
    unsigned int modifiers = 0;
    bool operator==(const CKeyGrab&) const = default;
};

// Whether the window wants the characters typed into it (an edit box, a control that reads
// letters), asked about a typed letter.
bool TakesTyping(HWND hwnd);
// The modifier of Num Lock on this keyboard (usually Mod2); 0 without the key. A round trip:
// kept until the server says the mapping changed (MappingNotify).
unsigned int FindNumLockModifier(Display* display);
// The keys the window reads: each key of the keyboard but the modifiers, plain and with Shift,
// whose press or character it wants, with Caps Lock and Num Lock (that modifier) on and off.
std::vector<CKeyGrab> FindReadKeys(Display* display, HWND hwnd, unsigned int numLock);

} // namespace Platform::X11
