/*
 * Checks the MIDI event type, the helpers that decode and change its bytes, and the event buffer
 * with its capacity limit. The cases build short messages with MakeMIDIEvent, hand them to the
 * helpers or to a CBufferMIDITarget, and compare raw bytes, counts and return values.
 * CMIDIEventList lets a case send several events in one call. No state is shared between the
 * cases.
 */
#include "Zorvik/Audio/MIDI/CBufferMIDITarget.h"
#include "Zorvik/Audio/MIDI/CMIDIEvent.h"
#include "Zorvik/Audio/MIDI/MIDIEventUtils.h"

#include <gtest/gtest.h>

#include <vector>

using namespace Zorvik::Audio::MIDI;
namespace Utils = Zorvik::Audio::MIDI::MIDIEventUtils;

namespace {

// A size below 3 leaves the later bytes stored, so a case can tell whether a helper goes by the
// size or by the bytes.
CMIDIEvent MakeMIDIEvent(unsigned char status, unsigned char d1 = 0, unsigned char d2 = 0, int size = 3)
{
    CMIDIEvent event;
    event.GetData()[0] = status;
    event.GetData()[1] = d1;
    event.GetData()[2] = d2;
    event.SetSize(size);
    return event;
}

// The events of a vector of CMIDIEvent as the interface vector a target takes.
struct CMIDIEventList : Zorvik::Containers::IConstVector<IConstMIDIEvent> {
    std::vector<CMIDIEvent> events;
    int GetCount() const override { return static_cast<int>(events.size()); }
    // The pointer leads into the vector's storage, so it is valid only until events grows or is
    // destroyed.
    const IConstMIDIEvent* GetAt(int index) const override { return &events[index]; }
};

} // namespace

TEST(MIDIEventTest, DefaultEvent)
{
    const CMIDIEvent event;
    EXPECT_EQ(event.GetSize(), 3);
    EXPECT_EQ(event.GetTimeStamp(), 0.0);
    EXPECT_EQ(std::vector<unsigned char>(event.GetData(), event.GetData() + 4), std::vector<unsigned char>(4, 0));
    EXPECT_EQ(Utils::GetMessageType(event), Utils::kOtherMessage);
}

TEST(MIDIEventTest, TypeAndChannelDecoding)
{
    struct Case {
        unsigned char status;
        int type;
        int channel;
    };
    // The channel is the low nibble plus one: 0x93 gives 3 + 1 = 4. It is decoded for other
    // messages too, so 0xF8 gives 9. 0x40 lacks the top bit of a status byte.
    const Case cases[] = {
        {0x80, Utils::kNoteOff, 1},          {0x93, Utils::kNoteOn, 4},
        {0xBF, Utils::kControlChange, 16},   {0xC0, Utils::kProgramChange, 1},
        {0xE5, Utils::kPitchBend, 6},        {0xA0, Utils::kPolyAftertouch, 1},
        {0xD2, Utils::kChannelAftertouch, 3}, {0xF8, Utils::kOtherMessage, 9},
        {0x40, Utils::kOtherMessage, 1},
    };
    for (const Case& c : cases) {
        const CMIDIEvent event = MakeMIDIEvent(c.status);
        EXPECT_EQ(Utils::GetMessageType(event), c.type) << int(c.status);
        EXPECT_EQ(Utils::GetChannel(event), c.channel) << int(c.status);
    }
    EXPECT_EQ(Utils::GetMessageType(MakeMIDIEvent(0x90, 0, 0, 0)), Utils::kOtherMessage);
}

TEST(MIDIEventTest, PitchBendAndDataBytes)
{
    // The first data byte holds the low seven bits, the second the high seven, around a centre of
    // 8192: 127 * 128 + 127 - 8192 = 8191. A message of two bytes gives the centre, 0.
    EXPECT_EQ(Utils::GetPitchBend(MakeMIDIEvent(0xE0, 0x00, 0x40)), 0);
    EXPECT_EQ(Utils::GetPitchBend(MakeMIDIEvent(0xE0, 0x7F, 0x7F)), 8191);
    EXPECT_EQ(Utils::GetPitchBend(MakeMIDIEvent(0xE0, 0x00, 0x00)), -8192);
    EXPECT_EQ(Utils::GetPitchBend(MakeMIDIEvent(0xE0, 0x7F, 0x7F, 2)), 0);

    const CMIDIEvent programChange = MakeMIDIEvent(0xC0, 0x85, 0x33, 2);
    EXPECT_EQ(Utils::GetData1(programChange), 0x05);
    EXPECT_EQ(Utils::GetData2(programChange), -1);
}

TEST(MIDIEventTest, Setters)
{
    CMIDIEvent event = MakeMIDIEvent(0x93, 1, 2);
    Utils::SetChannel(event, 0);
    EXPECT_EQ(event.GetData()[0], 0x93);
    Utils::SetChannel(event, 16);
    EXPECT_EQ(event.GetData()[0], 0x9F);
    Utils::SetChannel(event, 4);
    Utils::SetMessageType(event, Utils::kControlChange);
    // Just the high nibble changes, so channel 4 stays as the low nibble 3. kOtherMessage names no
    // status nibble and changes nothing.
    EXPECT_EQ(event.GetData()[0], 0xB3);
    Utils::SetMessageType(event, Utils::kOtherMessage);
    EXPECT_EQ(event.GetData()[0], 0xB3);

    event.SetSize(2);
    Utils::SetData1(event, 0xFF);
    Utils::SetData2(event, 0x10);
    EXPECT_EQ(event.GetData()[1], 0x7F);
    EXPECT_EQ(event.GetData()[2], 2);  // beyond the message: untouched
}

TEST(MIDIEventTest, FullBufferRefusesEvents)
{
    CBufferMIDITarget buffer(2048);
    const CMIDIEvent note = MakeMIDIEvent(0x90, 60, 100);
    for (int i = 0; i < 2047; ++i)
        ASSERT_TRUE(buffer.SendEvent(note));

    CMIDIEventList three;
    for (int i = 0; i < 3; ++i) {
        three.events.push_back(MakeMIDIEvent(0x80, static_cast<unsigned char>(i), 0));
        three.events.back().SetTimeStamp(i + 0.5);
    }
    // One slot is free after 2047 notes. The first of the three events is kept, and false reports
    // that the others did not fit.
    EXPECT_FALSE(buffer.SendEvents(three));
    ASSERT_EQ(buffer.GetEvents().GetCount(), 2048);
    const IConstMIDIEvent& last = *buffer.GetEvents().GetAt(2047);
    EXPECT_EQ(last.GetData()[0], 0x80);
    EXPECT_EQ(last.GetData()[1], 0);
    EXPECT_EQ(last.GetTimeStamp(), 0.5);

    EXPECT_FALSE(buffer.SendEvent(note));
    EXPECT_EQ(buffer.GetEvents().GetCount(), 2048);
    EXPECT_EQ(buffer.GetEvents().GetAt(2047)->GetData()[0], 0x80);

    buffer.Clear();
    EXPECT_TRUE(buffer.SendEvents(three));
    EXPECT_EQ(buffer.GetEvents().GetCount(), 3);

    CBufferMIDITarget unbounded(1);
    unbounded.SetUnbounded(true);
    EXPECT_TRUE(unbounded.SendEvents(three));
    EXPECT_TRUE(unbounded.SendEvent(note));
    EXPECT_EQ(unbounded.GetEvents().GetCount(), 4);
}
