#pragma once

#include "Platform/DragDrop/DragDrop.h"
#include "Platform/Win32/WindowConstants.h"
#include "Zorvik/GUI/CWin32NativeEvent.h"

namespace Zorvik::GUI {

// The pointer of a drag as a mouse event: the drag's key state and a point in the window's
// client coordinates. It comes from no message: its native event is an empty one.
class CDragDropMouseEvent : public IMouseEvent {
public:
    CDragDropMouseEvent(Platform::DWORD keyState, const Core::C2DPoint& point) : m_keyState(keyState), m_point(point) {}

    INativeEvent& GetNativeEvent() const override { return m_native; }
    Core::C2DPoint GetPosition() const override { return m_point; }
    bool IsModifierDown(EModifierKey key) const override
    {
        switch (key) {
        case kModifierAlt:
            return (m_keyState & Platform::MK_ALT) != 0;
        case kModifierShift:
            return (m_keyState & Platform::MK_SHIFT) != 0;
        case kModifierControl:
            return (m_keyState & Platform::MK_CONTROL) != 0;
        default:
            return false;
        }
    }
    bool IsButtonDown(EMouseButton button) const override
    {
        switch (button) {
        case kMouseLeft:
            return (m_keyState & Platform::MK_LBUTTON) != 0;
        case kMouseRight:
            return (m_keyState & Platform::MK_RBUTTON) != 0;
        case kMouseMiddle:
            return (m_keyState & Platform::MK_MBUTTON) != 0;
        case kMouseExtra:
            return (m_keyState & (Platform::MK_XBUTTON1 | Platform::MK_XBUTTON2)) != 0;
        default:
            return false;
        }
    }
    bool IsAnyButtonDown() const override { return (m_keyState & 0x73) != 0; }

private:
    Platform::DWORD m_keyState;
    Core::C2DPoint m_point;
    mutable CWin32NativeEvent m_native{nullptr, 0, 0, 0};
};

} // namespace Zorvik::GUI
