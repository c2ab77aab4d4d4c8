/*
 * Decodes and changes channel messages directly in the event's bytes. The status byte holds the
 * message type in its high nibble and the channel in its low one, so each setter masks its own
 * half and keeps the other. Data bytes carry seven bits.
 */
#include "Zorvik/Audio/MIDI/MIDIEventUtils.h"

namespace Zorvik::Audio::MIDI::MIDIEventUtils {

namespace {

// Status high nibbles of the message types 0 to 6.
const unsigned char kMIDIStatusNibbles[] = {0x80, 0x90, 0xB0, 0xC0, 0xE0, 0xA0, 0xD0};

} // namespace

// The stored channel counts from 0: status 0x93 gives 3 + 1 = 4.
int GetChannel(const IConstMIDIEvent& event)
{
    const unsigned char* data = event.GetData();
    return data != nullptr ? (data[0] & 0x0F) + 1 : 0;
}

int GetData1(const IConstMIDIEvent& event)
{
    const unsigned char* data = event.GetData();
    return data != nullptr && event.GetSize() > 1 ? data[1] & 0x7F : -1;
}

int GetData2(const IConstMIDIEvent& event)
{
    const unsigned char* data = event.GetData();
    return data != nullptr && event.GetSize() > 2 ? data[2] & 0x7F : -1;
}

int GetPitchBend(const IConstMIDIEvent& event)
{
    const unsigned char* data = event.GetData();
    if (data == nullptr || event.GetSize() <= 2)
        return 0;
    // The first data byte is the low part, the second the high part centred on 64: bytes 0 and 0
    // give -8192, 0 and 64 give 0, 127 and 127 give 8191.
    return (data[1] & 0x7F) + ((data[2] & 0x7F) - 64) * 128;
}

int GetMessageType(const IConstMIDIEvent& event)
{
    const unsigned char* data = event.GetData();
    if (data == nullptr || event.GetSize() < 1 || data[0] < 0x80 || data[0] >= 0xF0)
        return kOtherMessage;
    const unsigned char nibble = data[0] & 0xF0;
    // The index into the table is the MessageType value itself, so the table and the enum must
    // keep the same order. Status 0x95 gives nibble 0x90 and type 1.
    for (int type = kNoteOff; type < kOtherMessage; ++type)
        if (kMIDIStatusNibbles[type] == nibble)
            return type;
    return kOtherMessage;
}

void SetChannel(IMIDIEvent& event, int channel)
{
    unsigned char* data = event.GetData();
    // Only the low four bits of channel - 1 are kept, so 17 wraps round to channel 1.
    if (data != nullptr && channel >= 1)
        data[0] = static_cast<unsigned char>((data[0] & 0xF0) | ((channel - 1) & 0x0F));
}

void SetData1(IMIDIEvent& event, int value)
{
    unsigned char* data = event.GetData();
    if (data != nullptr && event.GetSize() > 1)
        data[1] = static_cast<unsigned char>(value & 0x7F);
}

void SetData2(IMIDIEvent& event, int value)
{
    unsigned char* data = event.GetData();
    if (data != nullptr && event.GetSize() > 2)
        data[2] = static_cast<unsigned char>(value & 0x7F);
}

void SetMessageType(IMIDIEvent& event, int type)
{
    unsigned char* data = event.GetData();
    // The range check above also keeps the table index valid. The event's size is left as it was.
    if (data != nullptr && type >= kNoteOff && type < kOtherMessage)
        data[0] = static_cast<unsigned char>(kMIDIStatusNibbles[type] | (data[0] & 0x0F));
}

} // namespace Zorvik::Audio::MIDI::MIDIEventUtils
