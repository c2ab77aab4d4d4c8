#pragma once

#include <X11/Xlib.h>

#include <string>

// Keys of the X keyboard in the layer's terms.
namespace Platform::X11 {

// The virtual key of a key's unshifted symbol (letters and digits as upper-case ASCII); 0 for
// a key the layer has no code for.
int GetVirtualKey(KeySym unshifted);
// The text a key press types, as UTF-8: ASCII with its control codes (Return is "\r"), the
// Latin-1 symbols and the symbols that carry a Unicode code point; empty for other keys.
std::string GetKeyText(KeySym symbol, const char* lookedUp, int lookedUpLength);
// What a key event means to the layer: the virtual key of the key's unshifted symbol (0 for none)
// and the text a press types.
struct CKeyMeaning {
    int virtualKey = 0;
    std::string text;
};
CKeyMeaning ReadKey(XKeyEvent& event);
// The MK_ bits of the mouse messages (and MK_ALT for Alt) for the state of an X event.
unsigned long GetMouseKeyState(unsigned int state);

} // namespace Platform::X11
