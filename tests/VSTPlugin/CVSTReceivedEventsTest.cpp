/*
 * Checks how a host's event list becomes the queue of MIDI events that is read by index. Receive
 * passes each MIDI event to a handler, queues it while there is room and answers true if the
 * handler did so for at least one; Clear empties the queue.
 */
#include "ZorvikExt/VSTPlugin/CVSTReceivedEvents.h"

#include "AllocationCounter.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

namespace Vst2 = Platform::Vst2;
using ZorvikExt::VSTPlugin::CVSTReceivedEvents;

// A host event list of any length over records the test keeps.
struct CHostEventList {
    // The default of -1 matches no index, so all events are MIDI. The list holds addresses into
    // midi, which must keep its size once they are stored.
    explicit CHostEventList(int midiCount, int sysexAt = -1) : midi(midiCount), pointers(midiCount)
    {
        storage.resize(sizeof(Vst2::VstEvents) + sizeof(Vst2::VstEvent*) * midiCount);
        for (int i = 0; i < midiCount; ++i) {
            Vst2::VstMidiEvent& e = midi[i];
            e = Vst2::VstMidiEvent{};
            e.type = static_cast<decltype(e.type)>(i == sysexAt ? Vst2::kVstSysExType : Vst2::kVstMidiType);
            e.byteSize = sizeof(e);
            e.deltaFrames = i % 64;
            e.midiData[0] = static_cast<char>(0x90);
            e.midiData[1] = static_cast<char>(i % 128);
            e.midiData[2] = 100;
            // A fourth byte that must be left out: received events have size 3.
            e.midiData[3] = 9;
        }
        list()->numEvents = midiCount;
        for (int i = 0; i < midiCount; ++i)
            list()->events[i] = reinterpret_cast<Vst2::VstEvent*>(&midi[i]);
    }
    Vst2::VstEvents* list() { return reinterpret_cast<Vst2::VstEvents*>(storage.data()); }

    std::vector<Vst2::VstMidiEvent> midi;
    std::vector<Vst2::VstEvent*> pointers;
    std::vector<unsigned char> storage;
};

TEST(VSTReceivedEvents, MidiEventsReachTheListWithSizeThreeAndTheirTime)
{
    CVSTReceivedEvents received;
    // The middle event is system exclusive and is skipped, so the second queued event is host
    // event 2, with time 2 and note 2.
    CHostEventList host(3, 1);
    int handled = 0;
    EXPECT_FALSE(received.Receive(host.list(), [&](const Zorvik::Audio::MIDI::CMIDIEvent&) {
        ++handled;
        return false;
    }));
    EXPECT_EQ(handled, 2);
    ASSERT_EQ(received.GetCount(), 2);
    const Zorvik::Audio::MIDI::IConstMIDIEvent* second = received.GetAt(1);
    EXPECT_EQ(second->GetSize(), 3);
    EXPECT_EQ(second->GetTimeStamp(), 2.0);
    EXPECT_EQ(second->GetData()[1], 2);
    EXPECT_EQ(received.GetAt(2), nullptr);
    received.Clear();
    EXPECT_EQ(received.GetCount(), 0);
}

TEST(VSTReceivedEvents, PastTheCapacityEventsAreHandledButNotQueuedAndNothingAllocates)
{
    CVSTReceivedEvents received;
    CHostEventList host(CVSTReceivedEvents::kCapacity + 2);
    int handled = 0;
    bool answer = false;
    {
        Zorvik::Tests::AllocationCounter counter;
        answer = received.Receive(host.list(), [&](const Zorvik::Audio::MIDI::CMIDIEvent& event) {
            ++handled;
            // True for event 5 but false for event 6, so a later false must not undo the answer.
            return event.GetData()[1] == 5;
        });
        EXPECT_EQ(counter.GetCount(), 0);
    }
    EXPECT_TRUE(answer);
    EXPECT_EQ(handled, CVSTReceivedEvents::kCapacity + 2);
    EXPECT_EQ(received.GetCount(), CVSTReceivedEvents::kCapacity);
    // The handler would answer true, so false shows that a null list never reaches it.
    EXPECT_FALSE(received.Receive(nullptr, [](const Zorvik::Audio::MIDI::CMIDIEvent&) { return true; }));
}

} // namespace
