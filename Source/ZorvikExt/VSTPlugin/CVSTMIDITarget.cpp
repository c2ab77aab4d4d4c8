/*
 * Gathers outgoing MIDI events in two blocks allocated once, the records and a list whose pointers
 * are tied to them in the constructor. Adding an event fills the record at the list's count and
 * raises the count last. The target passes single events or whole vectors on to that list and
 * hands its refusals back.
 */
#include "ZorvikExt/VSTPlugin/CVSTMIDITarget.h"

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <new>

namespace ZorvikExt::VSTPlugin {

namespace Vst2 = Platform::Vst2;

CVSTOutgoingEvents::CVSTOutgoingEvents()
{
    // The list's pointer array follows its count in one block, as hosts read it.
    const std::size_t listBytes = offsetof(Vst2::VstEvents, events) + sizeof(Vst2::VstEvent*) * kCapacity;
    m_events = static_cast<Vst2::VstEvents*>(::operator new(listBytes));
    std::memset(m_events, 0, listBytes);
    m_records = new Vst2::VstMidiEvent[kCapacity];
    std::memset(m_records, 0, sizeof(Vst2::VstMidiEvent) * kCapacity);
    for (int i = 0; i < kCapacity; ++i)
        m_events->events[i] = reinterpret_cast<Vst2::VstEvent*>(&m_records[i]);
}

CVSTOutgoingEvents::~CVSTOutgoingEvents()
{
    delete[] m_records;
    ::operator delete(m_events);
}

bool CVSTOutgoingEvents::Add(const Zorvik::Audio::MIDI::IConstMIDIEvent& event, bool onlyWithData)
{
    const int count = m_events->numEvents;
    // With 2047 events held, one more fits and brings the count to 2048; the next is refused.
    if (count >= kCapacity || m_events->events[count] == nullptr)
        return false;
    auto* record = reinterpret_cast<Vst2::VstMidiEvent*>(m_events->events[count]);
    std::memset(record, 0, sizeof(*record));
    record->type = static_cast<decltype(record->type)>(Vst2::kVstMidiType);
    const unsigned char* data = event.GetData();
    const int size = std::min(event.GetSize(), 3);
    // The skipped event answers true, so that false keeps its meaning of a full list. The count
    // stays, and the next event reuses this record.
    if (onlyWithData && (data == nullptr || size <= 0))
        return true;
    record->byteSize = sizeof(Vst2::VstMidiEvent);
    for (int i = 0; data != nullptr && i < size; ++i)
        record->midiData[i] = static_cast<char>(data[i]);
    record->deltaFrames = static_cast<int>(event.GetTimeStamp());
    ++m_events->numEvents;
    return true;
}

bool CVSTMIDITarget::SendEvent(const Zorvik::Audio::MIDI::IConstMIDIEvent& event)
{
    return m_events->Add(event);
}

bool CVSTMIDITarget::SendEvents(const Zorvik::Containers::IConstVector<Zorvik::Audio::MIDI::IConstMIDIEvent>& events)
{
    const int count = events.GetCount();
    for (int i = 0; i < count; ++i) {
        const Zorvik::Audio::MIDI::IConstMIDIEvent* event = events.GetAt(i);
        // Stops at the first null or refused event; those added before it stay in the list.
        if (event == nullptr || !SendEvent(*event))
            return false;
    }
    return true;
}

} // namespace ZorvikExt::VSTPlugin
