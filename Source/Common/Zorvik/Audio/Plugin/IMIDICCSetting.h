#pragma once

#include "Zorvik/Core/IEventProvider.h"

namespace Zorvik::Audio::Plugin {

// The MIDI and automation mapping of one parameter: whether a MIDI message drives it (or is
// sent from it), on which channel (0 any, 1 to 16) and controller or note, the response curve
// and the part of the parameter's range the 0-127 scale covers, and whether the host may
// automate it. Setters store and notify the changed event only when the value differs.
class IMIDICCSetting {
public:
    virtual void EnableMIDI(bool enabled) = 0;
    virtual bool IsMIDIEnabled() const = 0;
    // 0 control change, 1 note on and off, 2 note.
    virtual int GetType() const = 0;
    virtual void SetType(int type) = 0;
    virtual int GetChannel() const = 0;
    virtual void SetChannel(int channel) = 0;
    virtual int GetNumber() const = 0;
    virtual void SetNumber(int number) = 0;
    virtual void EnableAutomation(bool enabled) = 0;
    virtual bool IsAutomationEnabled() const = 0;
    // A response curve number, 0 to 12.
    virtual int GetCurve() const = 0;
    virtual void SetCurve(int curve) = 0;
    // The covered range, in the parameter's own values.
    virtual double GetMin() const = 0;
    virtual void SetMin(double min) = 0;
    virtual double GetMax() const = 0;
    virtual void SetMax(double max) = 0;
    virtual Core::IEventProvider* GetChangedEvent() = 0;
    virtual ~IMIDICCSetting() = default;
};

} // namespace Zorvik::Audio::Plugin
