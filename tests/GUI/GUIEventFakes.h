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
    bool IsButtonDown(Zorvik::GUI::EMouseButton button) const override { return button == Zorvik::GUI::kMouseLeft; }
    bool IsAnyButtonDown() const override { return true; }

    std::set<Zorvik::GUI::EModifierKey> modifiers;
    Zorvik::Core::C2DPoint position;
    Zorvik::GUI::CWin32NativeEvent native{nullptr, 0x0200, 0, 0};
};
