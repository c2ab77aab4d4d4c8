#pragma once

#include "Platform/Vst2/Vst2Abi.h"
#include "Zorvik/Audio/MIDI/CMIDIEvent.h"
#include "Zorvik/Containers/IConstVector.h"
#include "Zorvik/Core/TDynamicVector.h"

namespace ZorvikExt::VSTPlugin {

// The MIDI events the host delivered for the next block, held in storage made once so that
// taking them on the audio thread allocates nothing; seen by the filter as a read-only list.
class CVSTReceivedEvents : public Zorvik::Containers::IConstVector<Zorvik::Audio::MIDI::IConstMIDIEvent> {
public:
    static constexpr int kCapacity = 2048;

    CVSTReceivedEvents();

    // Takes the host's MIDI events in order, other kinds ignored: each becomes the scratch event
    // (its four bytes, size 3, deltaFrames as time stamp), is queued while there is room and is
    // handed to handle(scratch) in any case. Answers whether any handle answered true.
    template <class THandle>
    bool Receive(const Platform::Vst2::VstEvents* events, THandle handle);
    // Every block clears the list; most blocks bring no events, and those pay nothing.
    void Clear()
    {
        if (m_events.GetCount() != 0)
            m_events.Resize(0, false);
    }

    int GetCount() const override { return m_events.GetCount(); }
    const Zorvik::Audio::MIDI::IConstMIDIEvent* GetAt(int index) const override;

private:
    void TakeIntoScratch(const Platform::Vst2::VstMidiEvent& event);

    Zorvik::Core::TDynamicVector<Zorvik::Audio::MIDI::CMIDIEvent> m_events;
    Zorvik::Audio::MIDI::CMIDIEvent m_scratch;
};

template <class THandle>
bool CVSTReceivedEvents::Receive(const Platform::Vst2::VstEvents* events, THandle handle)
{
    bool handled = false;
    if (events == nullptr)
        return false;
    for (int i = 0; i < events->numEvents; ++i) {
        const Platform::Vst2::VstEvent* event = events->events[i];
        if (event == nullptr || static_cast<int>(event->type) != Platform::Vst2::kVstMidiType)
            continue;
        TakeIntoScratch(*reinterpret_cast<const Platform::Vst2::VstMidiEvent*>(event));
        const int count = m_events.GetCount();
        if (count < kCapacity) {
            m_events.Resize(count + 1, false);
            m_events[count] = m_scratch;
        }
        if (handle(m_scratch))
            handled = true;
    }
    return handled;
}

} // namespace ZorvikExt::VSTPlugin
