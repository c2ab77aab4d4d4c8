#pragma once

#include "Zorvik/Audio/MIDI/IMIDIEvent.h"

// Reading and writing the fields of a channel message. Missing bytes read as -1 (data bytes)
// or 0 (channel, pitch bend); nothing reads or writes past the message's size.
namespace Zorvik::Audio::MIDI::MIDIEventUtils {

enum MessageType {
    kNoteOff = 0,
    kNoteOn = 1,
    kControlChange = 2,
    kProgramChange = 3,
    kPitchBend = 4,
    kPolyAftertouch = 5,
    kChannelAftertouch = 6,
    // No data, a system message (status 0xF0 and above) or no status byte.
    kOtherMessage = 7
};

// 1 to 16; 0 without data.
int GetChannel(const IConstMIDIEvent& event);
int GetData1(const IConstMIDIEvent& event);
int GetData2(const IConstMIDIEvent& event);
// -8192 to 8191, 0 at the centre.
int GetPitchBend(const IConstMIDIEvent& event);
int GetMessageType(const IConstMIDIEvent& event);

// Channel 1 to 16; anything below 1 changes nothing.
void SetChannel(IMIDIEvent& event, int channel);
void SetData1(IMIDIEvent& event, int value);
void SetData2(IMIDIEvent& event, int value);
// Keeps the channel; codes outside 0 to 6 change nothing.
void SetMessageType(IMIDIEvent& event, int type);

} // namespace Zorvik::Audio::MIDI::MIDIEventUtils
