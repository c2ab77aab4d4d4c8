#pragma once

#include "pluginterfaces/vst/ivstevents.h"

namespace Zorvik::Audio::MIDI {
class IConstMIDIEvent;
class IMIDIEvent;
} // namespace Zorvik::Audio::MIDI

namespace Zorvik::Audio::VST3Host {

// Note on, note off and polyphonic pressure as a VST 3 event at the event's time stamp; false
// for any other message.
bool ToVST3Event(const MIDI::IConstMIDIEvent& event, Steinberg::Vst::Event& output);
// A VST 3 note on, note off or polyphonic pressure as a MIDI message of 3 bytes at its sample
// offset; false for any other event.
bool FromVST3Event(const Steinberg::Vst::Event& event, MIDI::IMIDIEvent& output);

} // namespace Zorvik::Audio::VST3Host
