#pragma once

#include "Zorvik/Core/C2DPoint.h"
#include "Zorvik/Core/C2DRectangle.h"
#include "Zorvik/Core/C2DSize.h"
#include "Zorvik/GUI/INativeEvent.h"

// The toolkit's events: typed views of a native event, valid only while it is handled.
namespace Zorvik::GUI {

enum EModifierKey {
    kModifierAlt = 0,
    kModifierShift = 1,
    // No key on this platform: always up.
    kModifierWindows = 2,
    kModifierControl = 3,
};

enum EMouseButton : int {
    kMouseLeft = 0,
    kMouseRight = 1,
    kMouseMiddle = 2,
    kMouseExtra = 3,
};

class IEvent {
public:
    // The native event the view was made from; answers stored there reach the procedure.
    virtual INativeEvent& GetNativeEvent() const = 0;
    virtual ~IEvent() = default;
};

class IPositionEvent : public virtual IEvent {
public:
    // In the coordinates of whoever receives the event.
    virtual Core::C2DPoint GetPosition() const = 0;
};

class IWindowCreateEvent : public virtual IEvent {
public:
    virtual Core::C2DRectangle GetRect() const = 0;
};

class ISizeEvent : public virtual IEvent {
public:
    virtual Core::C2DSize GetSize() const = 0;
};

class IEnableEvent : public virtual IEvent {
public:
    virtual bool IsEnabled() const = 0;
};

class IKeyEvent : public virtual IEvent {
public:
    enum EKey {
        kKeyCharacter = 0,
        kKeyReturn = 1,
        kKeySpace = 2,
        kKeyTab = 3,
        kKeyEscape = 4,
        kKeyShift = 5,
        kKeyAlt = 6,
        kKeyUp = 7,
        kKeyDown = 8,
        kKeyLeft = 9,
        kKeyRight = 10,
        kKeyPageUp = 11,
        kKeyPageDown = 12,
        kKeyDelete = 13,
        kKeyBackspace = 14,
        kKeyOther = 15,
    };

    virtual EKey GetKey() const = 0;
    // The character byte of a character message, and of the release of a key whose character
    // the target took; 0xFF for other key messages.
    virtual unsigned char GetCharacter() const = 0;
    virtual bool IsModifierDown(EModifierKey key) const = 0;
    virtual unsigned GetRepeatCount() const = 0;
};

class IHotKeyEvent : public virtual IEvent {
public:
    virtual unsigned GetVirtualKey() const = 0;
    // MOD_ALT, MOD_CONTROL, MOD_SHIFT.
    virtual unsigned GetModifiers() const = 0;
};

class IMouseEvent : public virtual IPositionEvent {
public:
    virtual bool IsModifierDown(EModifierKey key) const = 0;
    virtual bool IsButtonDown(EMouseButton button) const = 0;
    virtual bool IsAnyButtonDown() const = 0;
};

class IMouseWheelEvent : public virtual IEvent {
public:
    // Whole notches, negative toward the user.
    virtual int GetDelta() const = 0;
    virtual bool IsModifierDown(EModifierKey key) const = 0;
};

} // namespace Zorvik::GUI
