/*
 * Checks how MIDI events become VST 2 event records: the bytes and frame offset copied, the fixed
 * capacity, and what happens to events without bytes. Events go in through the target's SendEvent
 * and SendEvents or straight through Add, and the tests read the resulting records back from the
 * shared event list.
 */
#include "ZorvikExt/VSTPlugin/CVSTMIDITarget.h"

#include "AllocationCounter.h"
#include "Zorvik/Audio/MIDI/CMIDIEvent.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

namespace Vst2 = Platform::Vst2;
using Zorvik::Audio::MIDI::CMIDIEvent;
using ZorvikExt::VSTPlugin::CVSTMIDITarget;
using ZorvikExt::VSTPlugin::CVSTOutgoingEvents;

// Writes four bytes, 0x90 to 0x93, whatever the size, so a byte copied from beyond the size shows
// up as non-zero.
CMIDIEvent MidiTargetEvent(int size, double time)
{
    CMIDIEvent event;
    event.SetSize(size);
    event.SetTimeStamp(time);
    for (int i = 0; i < 4; ++i)
        event.GetData()[i] = static_cast<unsigned char>(0x90 + i);
    return event;
}

// The reference points into the list's own storage, so its content changes once the list is
// cleared and filled again.
const Vst2::VstMidiEvent& RecordAt(CVSTOutgoingEvents& events, int index)
{
    return *reinterpret_cast<const Vst2::VstMidiEvent*>(events.GetEvents()->events[index]);
}

TEST(VSTMIDITarget, FillsCleanMidiRecordsWithAtMostThreeBytes)
{
    CVSTOutgoingEvents events;
    CVSTMIDITarget target(&events);
    const struct {
        int size;
        double time;
        int bytes;
        // Times are cut toward zero: 5.9 gives 5 and -1.7 gives -1, where rounding down would give
        // -2. Four bytes are cut to three, and an event without bytes still takes a record on this
        // path.
        int delta;
    } cases[] = {{3, 5.9, 3, 5}, {4, 0.0, 3, 0}, {1, -1.7, 1, -1}, {0, 2.0, 0, 2}};
    // A record used before keeps nothing of its last event.
    for (int round = 0; round < 2; ++round) {
        // The first round puts three non-zero bytes in every record. In the second, the one-byte
        // event must then read 0x90, 0, 0, 0.
        events.Clear();
        for (const auto& c : cases)
            ASSERT_TRUE(target.SendEvent(MidiTargetEvent(round == 0 ? 4 : c.size, c.time)));
        ASSERT_EQ(events.GetCount(), 4);
        if (round == 0)
            continue;
        for (int i = 0; i < 4; ++i) {
            const Vst2::VstMidiEvent& record = RecordAt(events, i);
            EXPECT_EQ(static_cast<int>(record.type), Vst2::kVstMidiType);
            EXPECT_EQ(record.byteSize, 32);
            EXPECT_EQ(record.deltaFrames, cases[i].delta);
            for (int b = 0; b < 4; ++b)
                EXPECT_EQ(static_cast<unsigned char>(record.midiData[b]), b < cases[i].bytes ? 0x90 + b : 0) << i << b;
        }
    }
}

TEST(VSTMIDITarget, StopsAtTheCapacityWithoutAllocating)
{
    CVSTOutgoingEvents events;
    CVSTMIDITarget target(&events);
    const CMIDIEvent event = MidiTargetEvent(3, 0.0);
    // Started after the event and the target exist, so it counts the sends alone, the refused one
    // included.
    Zorvik::Tests::AllocationCounter counter;
    for (int i = 0; i < CVSTOutgoingEvents::kCapacity; ++i)
        ASSERT_TRUE(target.SendEvent(event)) << i;
    EXPECT_FALSE(target.SendEvent(event));
    EXPECT_EQ(events.GetCount(), CVSTOutgoingEvents::kCapacity);
    EXPECT_EQ(counter.GetCount(), 0);
}

TEST(VSTMIDITarget, OutputEventsWithoutBytesAreNotCounted)
{
    CVSTOutgoingEvents events;
    // With true as second argument an empty event is accepted but takes no slot, so the next event
    // lands at index 0.
    EXPECT_TRUE(events.Add(MidiTargetEvent(0, 1.0), true));
    EXPECT_EQ(events.GetCount(), 0);
    EXPECT_TRUE(events.Add(MidiTargetEvent(3, 7.0), true));
    ASSERT_EQ(events.GetCount(), 1);
    EXPECT_EQ(RecordAt(events, 0).deltaFrames, 7);
}

class CMidiEventList : public Zorvik::Containers::IConstVector<Zorvik::Audio::MIDI::IConstMIDIEvent> {
public:
    std::vector<CMIDIEvent> events;
    int GetCount() const override { return static_cast<int>(events.size()); }
    // No range check, and the pointer holds only while the vector is left unchanged.
    const Zorvik::Audio::MIDI::IConstMIDIEvent* GetAt(int index) const override { return &events[index]; }
};

TEST(VSTMIDITarget, SendEventsStopsAtTheFirstRefusal)
{
    CVSTOutgoingEvents events;
    CVSTMIDITarget target(&events);
    CMidiEventList list;
    list.events.assign(3, MidiTargetEvent(3, 1.0));
    EXPECT_TRUE(target.SendEvents(list));
    EXPECT_EQ(events.GetCount(), 3);
    // Leaves exactly one slot free: the list's first event fills it and the second is refused, so
    // the call answers false with the list full.
    for (int i = 3; i < CVSTOutgoingEvents::kCapacity - 1; ++i)
        target.SendEvent(list.events[0]);
    EXPECT_FALSE(target.SendEvents(list));
    EXPECT_EQ(events.GetCount(), CVSTOutgoingEvents::kCapacity);
}

} // namespace
