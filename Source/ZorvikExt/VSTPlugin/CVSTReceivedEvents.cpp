/*
 * Holds a block's MIDI events in a list sized up front, each built in one scratch event before it
 * is queued.
 */
#include "ZorvikExt/VSTPlugin/CVSTReceivedEvents.h"

namespace ZorvikExt::VSTPlugin {

CVSTReceivedEvents::CVSTReceivedEvents()
{
    // Growing to 2048 first makes the room; the count then drops to zero, so the list starts
    // empty.
    m_events.Resize(kCapacity, false);
    m_events.Resize(0, false);
}

const Zorvik::Audio::MIDI::IConstMIDIEvent* CVSTReceivedEvents::GetAt(int index) const
{
    if (index < 0 || index >= m_events.GetCount())
        return nullptr;
    const Zorvik::Audio::MIDI::IConstMIDIEvent& event = m_events[index];
    return &event;
}

void CVSTReceivedEvents::TakeIntoScratch(const Platform::Vst2::VstMidiEvent& event)
{
    unsigned char* data = m_scratch.GetData();
    for (int b = 0; b < 4; ++b)
        data[b] = static_cast<unsigned char>(event.midiData[b]);
    m_scratch.SetSize(3);
    m_scratch.SetTimeStamp(event.deltaFrames);
}

} // namespace ZorvikExt::VSTPlugin
