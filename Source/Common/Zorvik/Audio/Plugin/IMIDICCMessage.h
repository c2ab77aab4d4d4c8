#pragma once

#include "Zorvik/Core/IEventProvider.h"

namespace Zorvik::Audio::Plugin {

// One MIDI control change: channel, controller number and value.
class IConstMIDICCMessage {
public:
    virtual int GetChannel() const = 0;
    virtual int GetNumber() const = 0;
    virtual int GetValue() const = 0;
    // Notified when a set changed at least one field.
    virtual Core::IEventProvider* GetChangedEvent() = 0;
    // Notified after every set, changed or not: the same message received again.
    virtual Core::IEventProvider* GetReceivedEvent() = 0;
    virtual ~IConstMIDICCMessage() = default;
};

class IMIDICCMessage : public virtual IConstMIDICCMessage {
public:
    virtual void SetChannel(int channel) = 0;
    virtual void SetNumber(int number) = 0;
    virtual void SetValue(int value) = 0;
    // Takes all three fields of the other message in one change; with force the changed event
    // is notified even when they are equal.
    virtual void CopyFrom(const IConstMIDICCMessage& other, bool force) = 0;
};

} // namespace Zorvik::Audio::Plugin
