#pragma once

#include "Zorvik/Containers/IVector.h"

namespace Zorvik::Audio::Plugin {

class IMIDICCSetting;
class IMIDICCMessage;

// The MIDI mapping of one plug-in instance: one setting per input parameter ("Bypass" first),
// one per output parameter, and the last control change received.
class IMIDIController {
public:
    virtual const Containers::IVector<IMIDICCSetting>& GetInputCCSettings() const = 0;
    virtual Containers::IVector<IMIDICCSetting>& GetInputCCSettings() = 0;
    virtual const Containers::IVector<IMIDICCSetting>& GetOutputCCSettings() const = 0;
    virtual Containers::IVector<IMIDICCSetting>& GetOutputCCSettings() = 0;
    virtual IMIDICCMessage* GetLastCCMessage() = 0;
    virtual ~IMIDIController() = default;
};

} // namespace Zorvik::Audio::Plugin
