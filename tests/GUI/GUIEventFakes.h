/*
 * Provides mouse, wheel and key events with fixed contents, so input code can be tested without a
 * message loop. Each event answers from its public fields and carries a native event for code that
 * asks for the one underneath. The modifier set alone decides IsModifierDown, whatever the real
 * keyboard is doing.
 */
#pragma once

#include "Zorvik/GUI/CWin32NativeEvent.h"
#include "Zorvik/GUI/IEvent.h"

#include <set>

// A mouse event of a test: a position, the modifier keys held, and a native event under it.
class CFakeMouseEvent : public Zorvik::GUI::IMouseEvent {
public:
    explicit CFakeMouseEvent(std::set<Zorvik::GUI::EModifierKey> modifiers = {},
                             Zorvik::Core::C2DPoint position = Zorvik::Core::C2DPoint(10, 20))
        : modifiers(std::move(modifiers)), position(position)
    {
    }

    Zorvik::GUI::INativeEvent& GetNativeEvent() const override { return native.GetNativeEvent(); }
    Zorvik::Core::C2DPoint GetPosition() const override { return position; }
    bool IsModifierDown(Zorvik::GUI::EModifierKey key) const override { return modifiers.count(key) != 0; }
    // The left button counts as held in each mouse event, which suits drags; IsAnyButtonDown has
    // to stay true to agree with it.
    bool IsButtonDown(Zorvik::GUI::EMouseButton button) const override { return button == Zorvik::GUI::kMouseLeft; }
    bool IsAnyButtonDown() const override { return true; }

    std::set<Zorvik::GUI::EModifierKey> modifiers;
    Zorvik::Core::C2DPoint position;
    // The message number is fixed, so the native event does not follow changes to the position or
    // the modifiers.
    Zorvik::GUI::CWin32NativeEvent native{nullptr, 0x0200, 0, 0};
};

// A wheel event of a test: whole notches and the modifier keys held.
class CFakeWheelEvent : public Zorvik::GUI::IMouseWheelEvent {
public:
    // The delta is passed on unscaled, so a test writes 1 for one notch.
    explicit CFakeWheelEvent(int delta, std::set<Zorvik::GUI::EModifierKey> modifiers = {})
        : delta(delta), modifiers(std::move(modifiers))
    {
    }

    Zorvik::GUI::INativeEvent& GetNativeEvent() const override { return native.GetNativeEvent(); }
    int GetDelta() const override { return delta; }
    bool IsModifierDown(Zorvik::GUI::EModifierKey key) const override { return modifiers.count(key) != 0; }

    int delta;
    std::set<Zorvik::GUI::EModifierKey> modifiers;
    Zorvik::GUI::CWin32NativeEvent native{nullptr, 0x020A, 0, 0};
};

// A key event of a test: a key (kKeyCharacter with its character), a repeat count and the
// modifier keys held.
class CFakeKeyEvent : public Zorvik::GUI::IKeyEvent {
public:
    // Leaves character at 0, so a test that passes kKeyCharacter here has to set the field itself.
    explicit CFakeKeyEvent(EKey key, unsigned repeat = 1, std::set<Zorvik::GUI::EModifierKey> modifiers = {})
        : key(key), repeat(repeat), modifiers(std::move(modifiers))
    {
    }
    // Sets the key and the character together, with no modifiers held. A test that needs both a
    // character and a modifier fills in the modifiers field afterwards.
    explicit CFakeKeyEvent(char character, unsigned repeat = 1) : key(kKeyCharacter), character(character), repeat(repeat) {}

    Zorvik::GUI::INativeEvent& GetNativeEvent() const override { return native.GetNativeEvent(); }
    EKey GetKey() const override { return key; }
    // Keys without a character answer 0xFF. The cast keeps characters above 127 from turning
    // negative where char is signed.
    unsigned char GetCharacter() const override { return key == kKeyCharacter ? static_cast<unsigned char>(character) : 0xFF; }
    bool IsModifierDown(Zorvik::GUI::EModifierKey modifier) const override { return modifiers.count(modifier) != 0; }
    unsigned GetRepeatCount() const override { return repeat; }

    EKey key;
    char character = 0;
    unsigned repeat;
    std::set<Zorvik::GUI::EModifierKey> modifiers;
    Zorvik::GUI::CWin32NativeEvent native{nullptr, 0x0100, 0, 0};
};
