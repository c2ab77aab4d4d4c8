#pragma once

#include "Zorvik/Containers/IVector.h"

namespace Zorvik::Audio::DSP {
class IAudioStream;
class ITransportInfo;
} // namespace Zorvik::Audio::DSP

namespace Zorvik::Audio::MIDI {
class IConstMIDIEvent;
class IMIDITarget;
} // namespace Zorvik::Audio::MIDI

namespace Zorvik::Audio::Plugin {

// One block handed to a hosted processor; whatever a caller does not have stays null.
struct CAudioProcessData {
    Containers::IVector<DSP::IAudioStream>* inputs = nullptr;
    Containers::IVector<DSP::IAudioStream>* outputs = nullptr;
    int samplesCount = 0;
    void* reserved = nullptr;
    const Containers::IConstVector<MIDI::IConstMIDIEvent>* midiInput = nullptr;
    // Receives the plug-in's MIDI output during the call only.
    MIDI::IMIDITarget* midiOutput = nullptr;
    const DSP::ITransportInfo* transport = nullptr;
};

} // namespace Zorvik::Audio::Plugin
