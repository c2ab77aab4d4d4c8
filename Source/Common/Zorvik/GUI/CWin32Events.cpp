/*
 * Turns the raw wParam and lParam of window messages into the positions, sizes, keys and wheel
 * steps that event targets ask for. The views hold a reference to the native event and decode on
 * request, so that event must outlive them. Two free functions go further and ask a keyboard
 * target about a character: one builds a WM_CHAR from a key down, the other presents a key up as a
 * character's release.
 */
#include "Zorvik/GUI/CWin32Events.h"

#include "Zorvik/GUI/CWin32NativeEvent.h"

#include "Platform/Win32/Constants.h"
#include "Platform/Win32/Input.h"
#include "Platform/Win32/KeyState.h"
#include "Platform/Win32/WindowConstants.h"

#include <cstdint>

namespace Zorvik::GUI {

namespace {

// The halves go through a signed 16-bit type because coordinates can be negative, for instance
// left of the client area while the mouse is captured. With lParam 0x0010FFFB the low half gives x
// = -5 and the high half y = 16; an offset of (10, 0) then makes it (5, 16).
Core::C2DPoint DecodePoint(Platform::LPARAM lParam, const Core::C2DPoint& offset)
{
    const auto x = static_cast<std::int16_t>(lParam & 0xFFFF);
    const auto y = static_cast<std::int16_t>((lParam >> 16) & 0xFFFF);
    return Core::C2DPoint(x + offset.x, y + offset.y);
}

} // namespace

// Keys without a case of their own, such as letters, digits and Control, come out as kKeyOther.
IKeyEvent::EKey KeyOfVirtualKey(Platform::WPARAM virtualKey)
{
    switch (virtualKey) {
    case Platform::VK_RETURN: return IKeyEvent::kKeyReturn;
    case Platform::VK_SPACE: return IKeyEvent::kKeySpace;
    case Platform::VK_TAB: return IKeyEvent::kKeyTab;
    case Platform::VK_ESCAPE: return IKeyEvent::kKeyEscape;
    case Platform::VK_SHIFT: return IKeyEvent::kKeyShift;
    case Platform::VK_MENU: return IKeyEvent::kKeyAlt;
    case Platform::VK_UP: return IKeyEvent::kKeyUp;
    case Platform::VK_DOWN: return IKeyEvent::kKeyDown;
    case Platform::VK_LEFT: return IKeyEvent::kKeyLeft;
    case Platform::VK_RIGHT: return IKeyEvent::kKeyRight;
    case Platform::VK_PRIOR: return IKeyEvent::kKeyPageUp;
    case Platform::VK_NEXT: return IKeyEvent::kKeyPageDown;
    case Platform::VK_DELETE: return IKeyEvent::kKeyDelete;
    case Platform::VK_BACK: return IKeyEvent::kKeyBackspace;
    default: return IKeyEvent::kKeyOther;
    }
}

bool IsModifierKeyDown(EModifierKey key)
{
    int virtualKey = 0;
    switch (key) {
    case kModifierAlt: virtualKey = Platform::VK_MENU; break;
    case kModifierShift: virtualKey = Platform::VK_SHIFT; break;
    case kModifierControl: virtualKey = Platform::VK_CONTROL; break;
    default: return false;
    }
    // The down state is in the high bit; the mask leaves out bit 0, the toggle state, which may be
    // set while the key is up.
    return (static_cast<std::uint16_t>(Platform::GetKeyState(virtualKey)) & 0xFF80) != 0;
}

bool WantsCharacterOfKeyDown(IKeyboardTarget& target, Platform::HWND window, const INativeEvent& keyDown)
{
    Platform::BYTE keys[256];
    Platform::GetKeyboardState(keys);
    Platform::WORD character = 0;
    // Bits 16 to 23 of lParam hold the scan code. A result below 1 means no character (0) or a
    // dead key (negative), so the target is not asked.
    if (Platform::ToAscii(static_cast<Platform::UINT>(keyDown.GetWParam()),
                          static_cast<Platform::UINT>((keyDown.GetLParam() >> 16) & 0xFF), keys, &character, 0)
        < 1)
        return false;
    // This event exists only for the question: a result the target stores in it does not reach the
    // real key down.
    CWin32NativeEvent asCharacter(window, Platform::WM_CHAR, character, keyDown.GetLParam());
    return target.WantsKey(CWin32KeyEvent(asCharacter));
}

bool ReleaseTypedCharacter(IKeyboardTarget& target, INativeEvent& keyUp, unsigned char character)
{
    // 0 stands for a key that typed no character.
    if (character == 0)
        return false;
    const CWin32CharacterReleaseEvent release(keyUp, character);
    if (!target.WantsKey(release))
        return false;
    target.OnKeyUp(release);
    return true;
}

Core::C2DRectangle CWin32OpenEvent::GetRect() const
{
    const auto* create = reinterpret_cast<const Platform::CREATESTRUCT*>(m_event.GetLParam());
    if (create == nullptr)
        return Core::C2DRectangle();
    return Core::C2DRectangle(create->x, create->y, create->cx, create->cy);
}

Core::C2DPoint CWin32PositionEvent::GetPosition() const
{
    return DecodePoint(m_event.GetLParam(), m_offset);
}

Core::C2DSize CWin32SizeEvent::GetSize() const
{
    const Platform::LPARAM lParam = m_event.GetLParam();
    return Core::C2DSize(static_cast<std::int16_t>(lParam & 0xFFFF), static_cast<std::int16_t>((lParam >> 16) & 0xFFFF));
}

IKeyEvent::EKey CWin32KeyEvent::GetKey() const
{
    // For WM_CHAR, wParam is a character code and must not reach the virtual-key table: '.' is
    // 0x2E, the same number as VK_DELETE.
    if (m_event.GetMessage() == Platform::WM_CHAR)
        return kKeyCharacter;
    return KeyOfVirtualKey(m_event.GetWParam());
}

unsigned char CWin32KeyEvent::GetCharacter() const
{
    // 0xFF is the answer for messages that carry no character, such as WM_KEYDOWN.
    if (m_event.GetMessage() != Platform::WM_CHAR)
        return 0xFF;
    return static_cast<unsigned char>(m_event.GetWParam() & 0xFF);
}

Core::C2DPoint CWin32MouseEvent::GetPosition() const
{
    return DecodePoint(m_event.GetLParam(), m_offset);
}

bool CWin32MouseEvent::IsButtonDown(EMouseButton button) const
{
    Platform::WPARAM mask = 0;
    switch (button) {
    case kMouseLeft: mask = Platform::MK_LBUTTON; break;
    case kMouseRight: mask = Platform::MK_RBUTTON; break;
    case kMouseMiddle: mask = Platform::MK_MBUTTON; break;
    case kMouseExtra: mask = Platform::MK_XBUTTON1 | Platform::MK_XBUTTON2; break;
    default: return false;
    }
    return (m_event.GetWParam() & mask) != 0;
}

bool CWin32MouseEvent::IsAnyButtonDown() const
{
    // The mask joins the five button flags tested in IsButtonDown and leaves out MK_SHIFT (0x04)
    // and MK_CONTROL (0x08), which share the word.
    return (m_event.GetWParam() & 0x73) != 0;
}

int CWin32MouseWheelEvent::GetDelta() const
{
    // The high word is signed: positive is away from the user. The division counts whole notches
    // and drops the rest, so 240 gives 2 and -120 gives -1.
    const auto delta = static_cast<std::int16_t>((m_event.GetWParam() >> 16) & 0xFFFF);
    return delta / Platform::WHEEL_DELTA;
}

} // namespace Zorvik::GUI
