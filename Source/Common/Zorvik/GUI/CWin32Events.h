#pragma once

#include "Zorvik/GUI/IEvent.h"
#include "Zorvik/GUI/IEventTargets.h"

// Typed views of a native event. A view copies nothing: it keeps the native event and decodes
// its parameters when asked, so an answer stored through a view reaches the procedure.
namespace Zorvik::GUI {

// The key of a virtual-key code, as key messages report it.
IKeyEvent::EKey KeyOfVirtualKey(Platform::WPARAM virtualKey);
// Whether a modifier key was down when the message being handled was made.
bool IsModifierKeyDown(EModifierKey key);
// Whether the target wants the character a key down of the window types (the character then
// arrives by itself as WM_CHAR).
bool WantsCharacterOfKeyDown(IKeyboardTarget& target, Platform::HWND window, const INativeEvent& keyDown);
// Gives the target the release of the character the released key typed, when there is one and
// the target wants it; false otherwise.
bool ReleaseTypedCharacter(IKeyboardTarget& target, INativeEvent& keyUp, unsigned char character);

// WM_CREATE: the rectangle of the CREATESTRUCT.
class CWin32OpenEvent : public IWindowCreateEvent {
public:
    explicit CWin32OpenEvent(INativeEvent& event) : m_event(event) {}
    INativeEvent& GetNativeEvent() const override { return m_event; }
    Core::C2DRectangle GetRect() const override;

private:
    INativeEvent& m_event;
};

// WM_MOVE, WM_MOUSEHOVER: a signed point in lParam, plus an offset the builder may set.
class CWin32PositionEvent : public IPositionEvent {
public:
    explicit CWin32PositionEvent(INativeEvent& event) : m_event(event) {}
    INativeEvent& GetNativeEvent() const override { return m_event; }
    Core::C2DPoint GetPosition() const override;
    void SetOffset(const Core::C2DPoint& offset) { m_offset = offset; }

private:
    INativeEvent& m_event;
    Core::C2DPoint m_offset;
};

class CWin32SizeEvent : public ISizeEvent {
public:
    explicit CWin32SizeEvent(INativeEvent& event) : m_event(event) {}
    INativeEvent& GetNativeEvent() const override { return m_event; }
    Core::C2DSize GetSize() const override;

private:
    INativeEvent& m_event;
};

class CWin32EnableEvent : public IEnableEvent {
public:
    explicit CWin32EnableEvent(INativeEvent& event) : m_event(event) {}
    INativeEvent& GetNativeEvent() const override { return m_event; }
    bool IsEnabled() const override { return m_event.GetWParam() == 1; }

private:
    INativeEvent& m_event;
};

// WM_KEYDOWN, WM_KEYUP, WM_CHAR.
class CWin32KeyEvent : public IKeyEvent {
public:
    explicit CWin32KeyEvent(INativeEvent& event) : m_event(event) {}
    INativeEvent& GetNativeEvent() const override { return m_event; }
    EKey GetKey() const override;
    unsigned char GetCharacter() const override;
    bool IsModifierDown(EModifierKey key) const override { return IsModifierKeyDown(key); }
    unsigned GetRepeatCount() const override { return static_cast<unsigned>(m_event.GetLParam() & 0xFFFF); }

private:
    INativeEvent& m_event;
};

// The release of a key whose character the target took (CTypedCharacters): WM_KEYUP seen as
// the release of that character, so that a target that wants the character gets it.
class CWin32CharacterReleaseEvent : public IKeyEvent {
public:
    CWin32CharacterReleaseEvent(INativeEvent& keyUp, unsigned char character) : m_event(keyUp), m_character(character) {}
    INativeEvent& GetNativeEvent() const override { return m_event; }
    EKey GetKey() const override { return kKeyCharacter; }
    unsigned char GetCharacter() const override { return m_character; }
    bool IsModifierDown(EModifierKey key) const override { return IsModifierKeyDown(key); }
    unsigned GetRepeatCount() const override { return 1; }

private:
    INativeEvent& m_event;
    unsigned char m_character;
};

class CWin32HotKeyEvent : public IHotKeyEvent {
public:
    explicit CWin32HotKeyEvent(INativeEvent& event) : m_event(event) {}
    INativeEvent& GetNativeEvent() const override { return m_event; }
    unsigned GetVirtualKey() const override { return static_cast<unsigned>((m_event.GetLParam() >> 16) & 0xFFFF); }
    unsigned GetModifiers() const override { return static_cast<unsigned>(m_event.GetLParam() & 0xFFFF); }

private:
    INativeEvent& m_event;
};

// Mouse messages with a client position in lParam and the button flags in wParam.
class CWin32MouseEvent : public IMouseEvent {
public:
    explicit CWin32MouseEvent(INativeEvent& event) : m_event(event) {}
    INativeEvent& GetNativeEvent() const override { return m_event; }
    Core::C2DPoint GetPosition() const override;
    bool IsModifierDown(EModifierKey key) const override { return IsModifierKeyDown(key); }
    bool IsButtonDown(EMouseButton button) const override;
    bool IsAnyButtonDown() const override;
    void SetOffset(const Core::C2DPoint& offset) { m_offset = offset; }

private:
    INativeEvent& m_event;
    Core::C2DPoint m_offset;
};

class CWin32MouseWheelEvent : public IMouseWheelEvent {
public:
    explicit CWin32MouseWheelEvent(INativeEvent& event) : m_event(event) {}
    INativeEvent& GetNativeEvent() const override { return m_event; }
    int GetDelta() const override;
    bool IsModifierDown(EModifierKey key) const override { return IsModifierKeyDown(key); }

private:
    INativeEvent& m_event;
};

} // namespace Zorvik::GUI
