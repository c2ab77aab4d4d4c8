#pragma once

#include "Zorvik/Core/C2DRectangle.h"
#include "Zorvik/Core/C2DSize.h"
#include "Zorvik/Core/IEventProvider.h"
#include "Zorvik/GUI/INativeEvent.h"

namespace Zorvik::System {
class ITimerProvider;
class IThreadInvoker;
} // namespace Zorvik::System

namespace Zorvik::GUI {

class ISystemObjectDestroy {
public:
    // Destroys the native window now.
    virtual void DestroySystemObject() = 0;
    virtual ~ISystemObjectDestroy() = default;
};

// An object that owns a native window.
class ISystemObject : public virtual ISystemObjectDestroy {
public:
    virtual Core::IEventProvider* GetCreateEvent() = 0;
    virtual Core::IEventProvider* GetDestroyEvent() = 0;
    virtual bool IsCreated() const = 0;
    virtual Core::C2DSize GetClientSize() const = 0;
    virtual Core::C2DRectangle GetClientRect() const = 0;
    // Timers and commands run on the window's thread.
    virtual System::ITimerProvider* GetTimerProvider() = 0;
    virtual System::IThreadInvoker* GetThreadInvoker() = 0;
    // Sends the event's message to the window and stores the answer in the event.
    virtual void SendSystemMessage(INativeEvent& event) = 0;
};

} // namespace Zorvik::GUI
