#pragma once

#include "PluginsFilters/QuilloryScriptData.h"
#include "Zorvik/Audio/DSP/IFilter.h"
#include "Zorvik/Audio/MIDI/CMIDIEvent.h"
#include "Zorvik/Audio/MIDI/IConstMIDIEvent.h"
#include "Zorvik/Audio/MIDI/IMIDITarget.h"

#include <cmath>
#include <limits>

// What both kinds of script implementation do to hand a block to a script and take its
// results back.
namespace PluginsFilters {

// A script's sample for the host: zero, subnormal, infinite and not-a-number floats become 0.
// Chosen, not branched on, so that loops over a block vectorise.
inline float FlushScriptSample(double value)
{
    const float sample = static_cast<float>(value);
    const float magnitude = std::fabs(sample);
    return magnitude >= std::numeric_limits<float>::min() && magnitude <= std::numeric_limits<float>::max() ? sample
                                                                                                              : 0.0f;
}

// A host channel's count samples, stride apart, into a script's channel.
void ReadScriptChannel(const float* source, int stride, double* target, int count);
// A script's channel back into a host channel, flushed; past the available samples (a channel
// the script shortened), silence.
void WriteScriptChannel(const double* source, int available, float* target, int stride, int count);

// The block's parameter values at its start and end. With parameter changes, both sides come
// from the changes' property sets in the script's ranges; without, both are the current values.
void FillScriptBlockParameters(const ScriptData& data, const Zorvik::Audio::DSP::FilterProcessData& block,
                               double* begin, int beginCount, double* end, int endCount, const double* current,
                               int currentCount);

// A host event into a script's event record (bytes and time stamp).
template <class TScriptEvent>
void CopyHostMidiEvent(const Zorvik::Audio::MIDI::IConstMIDIEvent& event, TScriptEvent& stored)
{
    const unsigned char* bytes = event.GetData();
    const int size = bytes != nullptr ? event.GetSize() : 0;
    stored.byte0 = size > 0 ? bytes[0] : 0;
    stored.byte1 = size > 1 ? bytes[1] : 0;
    stored.byte2 = size > 2 ? bytes[2] : 0;
    stored.byte3 = size > 3 ? bytes[3] : 0;
    stored.timeStamp = event.GetTimeStamp();
}

// A script's event to the host as a three-byte message.
template <class TScriptEvent>
void SendScriptMidiEvent(const TScriptEvent& event, Zorvik::Audio::MIDI::IMIDITarget& target)
{
    Zorvik::Audio::MIDI::CMIDIEvent sent;
    sent.SetSize(3);
    unsigned char* bytes = sent.GetData();
    bytes[0] = event.byte0;
    bytes[1] = event.byte1;
    bytes[2] = event.byte2;
    bytes[3] = event.byte3;
    sent.SetTimeStamp(event.timeStamp);
    target.SendEvent(sent);
}

} // namespace PluginsFilters
