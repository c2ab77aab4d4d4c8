/*
 * Turns X key events into virtual keys and typed text, and X modifier state into mouse message
 * bits. ReadKey looks at an event twice: the symbol without modifiers goes to GetVirtualKey, while
 * the symbol and bytes Xlib finds under the current modifiers go to GetKeyText. The virtual key
 * therefore stays the same whatever Shift does, and the text follows it. The functions share only
 * a constant table and keep nothing between calls.
 */
#include "Platform/Backends/X11/X11Keys.h"

#include "Platform/DragDrop/DragDrop.h"
#include "Platform/Win32/WindowConstants.h"

#include <X11/XKBlib.h>
#include <X11/Xutil.h>
#include <X11/keysym.h>

#include <cstdint>
#include <utility>

namespace Platform::X11 {

namespace {

// Searched from the start once the ranges in GetVirtualKey have failed. Several symbols may share
// a key, as left and right Shift do, but a symbol listed twice would only ever give its first
// entry.
const std::pair<KeySym, int> namedKeys[] = {
    {XK_BackSpace, VK_BACK},     {XK_Tab, VK_TAB},           {XK_ISO_Left_Tab, VK_TAB},
    {XK_Return, VK_RETURN},      {XK_KP_Enter, VK_RETURN},   {XK_Shift_L, VK_SHIFT},
    {XK_Shift_R, VK_SHIFT},      {XK_Control_L, VK_CONTROL}, {XK_Control_R, VK_CONTROL},
    {XK_Alt_L, VK_MENU},         {XK_Alt_R, VK_MENU},        {XK_Pause, VK_PAUSE},
    {XK_Caps_Lock, VK_CAPITAL},  {XK_Escape, VK_ESCAPE},     {XK_space, VK_SPACE},
    {XK_Prior, VK_PRIOR},        {XK_Next, VK_NEXT},         {XK_End, VK_END},
    {XK_Home, VK_HOME},          {XK_Left, VK_LEFT},         {XK_Up, VK_UP},
    {XK_Right, VK_RIGHT},        {XK_Down, VK_DOWN},         {XK_Insert, VK_INSERT},
    {XK_Delete, VK_DELETE},      {XK_Super_L, VK_LWIN},      {XK_Super_R, VK_RWIN},
    {XK_Menu, VK_APPS},          {XK_KP_Multiply, VK_MULTIPLY}, {XK_KP_Add, VK_ADD},
    {XK_KP_Subtract, VK_SUBTRACT}, {XK_KP_Decimal, VK_DECIMAL}, {XK_KP_Divide, VK_DIVIDE},
    {XK_Num_Lock, VK_NUMLOCK},   {XK_Scroll_Lock, VK_SCROLL}, {XK_semicolon, VK_OEM_1},
    {XK_equal, VK_OEM_PLUS},     {XK_plus, VK_OEM_PLUS},     {XK_comma, VK_OEM_COMMA},   {XK_minus, VK_OEM_MINUS},
    {XK_period, VK_OEM_PERIOD},  {XK_slash, VK_OEM_2},       {XK_grave, VK_OEM_3},
    {XK_bracketleft, VK_OEM_4},  {XK_backslash, VK_OEM_5},   {XK_bracketright, VK_OEM_6},
    {XK_apostrophe, VK_OEM_7},   {XK_KP_Home, VK_HOME},      {XK_KP_End, VK_END},
    {XK_KP_Left, VK_LEFT},       {XK_KP_Up, VK_UP},          {XK_KP_Right, VK_RIGHT},
    {XK_KP_Down, VK_DOWN},       {XK_KP_Prior, VK_PRIOR},    {XK_KP_Next, VK_NEXT},
    {XK_KP_Insert, VK_INSERT},   {XK_KP_Delete, VK_DELETE},
};

// Appends one to four bytes by the size of the code point, and nothing from 0x110000 up. For
// example, 0x20AC falls in the three-byte range and becomes 0xE2 0x82 0xAC.
void AppendUtf8(std::string& text, std::uint32_t code)
{
    if (code < 0x80) {
        text += static_cast<char>(code);
    } else if (code < 0x800) {
        text += static_cast<char>(0xC0 | (code >> 6));
        text += static_cast<char>(0x80 | (code & 0x3F));
    } else if (code < 0x10000) {
        text += static_cast<char>(0xE0 | (code >> 12));
        text += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        text += static_cast<char>(0x80 | (code & 0x3F));
    } else if (code < 0x110000) {
        text += static_cast<char>(0xF0 | (code >> 18));
        text += static_cast<char>(0x80 | ((code >> 12) & 0x3F));
        text += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        text += static_cast<char>(0x80 | (code & 0x3F));
    }
}

} // namespace

int GetVirtualKey(KeySym unshifted)
{
    if (unshifted >= XK_a && unshifted <= XK_z)
        return static_cast<int>('A' + (unshifted - XK_a));
    // Symbols of Latin letters and digits have their ASCII values, which are also the virtual key
    // codes, so no table is needed.
    if (unshifted >= XK_A && unshifted <= XK_Z)
        return static_cast<int>(unshifted);
    if (unshifted >= XK_0 && unshifted <= XK_9)
        return static_cast<int>(unshifted);
    // Both sides number the function keys in sequence, so the offset carries over: XK_F5 is VK_F1
    // + 4.
    if (unshifted >= XK_F1 && unshifted <= XK_F24)
        return VK_F1 + static_cast<int>(unshifted - XK_F1);
    if (unshifted >= XK_KP_0 && unshifted <= XK_KP_9)
        return VK_NUMPAD0 + static_cast<int>(unshifted - XK_KP_0);
    for (const auto& [symbol, key] : namedKeys)
        if (symbol == unshifted)
            return key;
    return 0;
}

// The order of the tests matters: Delete is dropped before the looked-up byte can be used, and
// that byte goes before the symbol.
std::string GetKeyText(KeySym symbol, const char* lookedUp, int lookedUpLength)
{
    std::string text;
    // Xlib's lookup gives ASCII with the control codes of Return, Tab, Backspace, Escape and
    // Control with a letter; anything beyond ASCII comes from the symbol.
    // Delete types nothing, as on the system the layer follows.
    if (symbol == XK_Delete || symbol == XK_KP_Delete)
        return text;
    // Control shows only in the looked-up byte: Control with C gives the byte 3, while the symbol
    // is still the letter. A byte from 0x80 up is not taken, as it would not be UTF-8 by itself.
    if (lookedUpLength == 1 && static_cast<unsigned char>(lookedUp[0]) < 0x80) {
        text += lookedUp[0];
        return text;
    }
    // Latin-1 symbols equal their code points. Other Unicode symbols carry 0x01 in the top byte
    // and the code point below it, so 0x01001E02 types U+1E02. A symbol of neither kind leaves the
    // text empty.
    if ((symbol >= 0x20 && symbol <= 0x7E) || (symbol >= 0xA0 && symbol <= 0xFF))
        AppendUtf8(text, static_cast<std::uint32_t>(symbol));
    else if ((symbol & 0xFF000000) == 0x01000000)
        AppendUtf8(text, static_cast<std::uint32_t>(symbol & 0x00FFFFFF));
    return text;
}

CKeyMeaning ReadKey(XKeyEvent& event)
{
    char text[32];
    KeySym symbol = NoSymbol;
    // The lookup writes no terminating zero, so the length has to travel with the buffer.
    const int length = XLookupString(&event, text, sizeof text, &symbol, nullptr);
    // Group 0 and level 0 ignore Shift and the active layout group: on a US keyboard Shift with 1
    // gives the virtual key '1' and the text "!".
    const KeySym unshifted = XkbKeycodeToKeysym(event.display, static_cast<KeyCode>(event.keycode), 0, 0);
    return CKeyMeaning{GetVirtualKey(unshifted), GetKeyText(symbol, text, length)};
}

unsigned long GetMouseKeyState(unsigned int state)
{
    unsigned long keys = 0;
    // X numbers the middle button 2 and the right one 3. The state of a button event is the one
    // just before it, so a press does not yet include its own button.
    keys |= (state & Button1Mask) != 0 ? MK_LBUTTON : 0;
    keys |= (state & Button3Mask) != 0 ? MK_RBUTTON : 0;
    keys |= (state & Button2Mask) != 0 ? MK_MBUTTON : 0;
    keys |= (state & ShiftMask) != 0 ? MK_SHIFT : 0;
    keys |= (state & ControlMask) != 0 ? MK_CONTROL : 0;
    keys |= (state & Mod1Mask) != 0 ? MK_ALT : 0;
    return keys;
}

} // namespace Platform::X11
