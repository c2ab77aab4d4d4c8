#include "ZorvikExt/VSTPlugin/CVSTMIDITarget.h"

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

Vst2::VstMidiEvent* CVSTOutgoingEvents::PrepareNext()
{
    const int count = m_events->numEvents;
    if (count >= kCapacity || m_events->events[count] == nullptr)
        return nullptr;
    auto* record = reinterpret_cast<Vst2::VstMidiEvent*>(m_events->events[count]);
    std::memset(record, 0, sizeof(*record));
    record->type = static_cast<decltype(record->type)>(Vst2::kVstMidiType);
    return record;
}

bool CVSTMIDITarget::SendEvent(const Zorvik::Audio::MIDI::IConstMIDIEvent& event)
{
    Vst2::VstMidiEvent* record = m_events->PrepareNext();
    if (record == nullptr)
        return false;
    record->byteSize = sizeof(Vst2::VstMidiEvent);
    const unsigned char* data = event.GetData();
    int size = event.GetSize();
    if (size > 3)
        size = 3;
    for (int i = 0; data != nullptr && i < size; ++i)
        record->midiData[i] = data[i];
    record->deltaFrames = static_cast<int>(event.GetTimeStamp());
    m_events->Commit();
    return true;
}

bool CVSTMIDITarget::SendEvents(const Zorvik::Containers::IConstVector<Zorvik::Audio::MIDI::IConstMIDIEvent>& events)
{
    const int count = events.GetCount();
    for (int i = 0; i < count; ++i) {
        const Zorvik::Audio::MIDI::IConstMIDIEvent* event = events.GetAt(i);
        if (event == nullptr || !SendEvent(*event))
            return false;
    }
    return true;
}

} // namespace ZorvikExt::VSTPlugin
