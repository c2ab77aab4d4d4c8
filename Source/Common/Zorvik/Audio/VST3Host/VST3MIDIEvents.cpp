/*
 * Translates note on, note off and polyphonic pressure between MIDI messages and VST 3 events, one
 * event per call and without state of its own. Both directions convert the same two scales:
 * channels 1 to 16 against 0 to 15, and values 0 to 127 against 0.0 to 1.0.
 */
#include "Zorvik/Audio/VST3Host/VST3MIDIEvents.h"

#include "Zorvik/Audio/MIDI/IMIDIEvent.h"
#include "Zorvik/Audio/MIDI/MIDIEventUtils.h"

#include <algorithm>
#include <cmath>

using Steinberg::Vst::Event;

namespace Zorvik::Audio::VST3Host {

namespace MU = MIDI::MIDIEventUtils;

bool ToVST3Event(const MIDI::IConstMIDIEvent& event, Event& output)
{
    // Clears the whole event first, so the output is overwritten even when the answer is false.
    output = Event {};
    output.sampleOffset = static_cast<Steinberg::int32>(event.GetTimeStamp());
    const auto pitch = static_cast<Steinberg::int16>(std::max(MU::GetData1(event), 0));
    // The factor is 1/127: a velocity of 127 gives about 1.0 and 64 about 0.504.
    const float value = static_cast<float>(std::max(MU::GetData2(event), 0)) * 0.007874016f;
    const auto channel = static_cast<Steinberg::int16>(MU::GetChannel(event) - 1);
    switch (MU::GetMessageType(event)) {
    case MU::kNoteOff:
        output.type = Event::kNoteOffEvent;
        // The -1 is the note ID, meaning that the note has none and is known by channel and pitch.
        output.noteOff = {channel, pitch, value, -1, 0.0f};
        return true;
    case MU::kNoteOn:
        output.type = Event::kNoteOnEvent;
        output.noteOn = {channel, pitch, 0.0f, value, 0, -1};
        return true;
    case MU::kPolyAftertouch:
        output.type = Event::kPolyPressureEvent;
        output.polyPressure = {channel, pitch, value, -1};
        return true;
    default:
        return false;
    }
}

bool FromVST3Event(const Event& event, MIDI::IMIDIEvent& output)
{
    int type = 0;
    int pitch = 0;
    float value = 0.0f;
    int channel = 0;
    switch (event.type) {
    case Event::kNoteOnEvent:
        type = MU::kNoteOn;
        pitch = event.noteOn.pitch;
        value = event.noteOn.velocity;
        channel = event.noteOn.channel;
        break;
    case Event::kNoteOffEvent:
        type = MU::kNoteOff;
        pitch = event.noteOff.pitch;
        value = event.noteOff.velocity;
        channel = event.noteOff.channel;
        break;
    case Event::kPolyPressureEvent:
        type = MU::kPolyAftertouch;
        pitch = event.polyPressure.pitch;
        value = event.polyPressure.pressure;
        channel = event.polyPressure.channel;
        break;
    default:
        return false;
    }
    output.SetTimeStamp(event.sampleOffset);
    output.SetSize(3);
    MU::SetMessageType(output, type);
    // A channel outside 0 to 15 has no MIDI counterpart and falls back to channel 1.
    MU::SetChannel(output, channel >= 0 && channel <= 15 ? channel + 1 : 1);
    MU::SetData1(output, std::clamp(pitch, 0, 127));
    // Rounds to the nearest step: 0.5 gives floor(64.0), so 64. Infinities are clamped, but a NaN
    // passes through the clamp, and converting it to int would be undefined, hence the check that
    // turns it into 0.
    const double scaled = std::clamp(std::floor(static_cast<double>(value) * 127.0 + 0.5), 0.0, 127.0);
    MU::SetData2(output, std::isfinite(scaled) ? static_cast<int>(scaled) : 0);
    return true;
}

} // namespace Zorvik::Audio::VST3Host
