#pragma once

#include "Zorvik/Audio/MIDI/IMIDIEvent.h"

namespace Zorvik::Audio::MIDI {

// A MIDI event as a fixed-size value: up to four message bytes, their count and a time stamp.
class CMIDIEvent : public virtual IMIDIEvent {
public:
    CMIDIEvent() = default;
    CMIDIEvent(const CMIDIEvent& other) = default;
    // Size and time stamp of the other, and all four of its bytes whatever its size.
    explicit CMIDIEvent(const IConstMIDIEvent& other) { CopyFrom(other); }
    CMIDIEvent& operator=(const CMIDIEvent& other) = default;
    CMIDIEvent& operator=(const IConstMIDIEvent& other)
    {
        CopyFrom(other);
        return *this;
    }

    int GetSize() const override { return m_size; }
    const unsigned char* GetData() const override { return m_data; }
    unsigned char* GetData() override { return m_data; }
    double GetTimeStamp() const override { return m_timeStamp; }
    void SetSize(int size) override { m_size = size; }
    void SetTimeStamp(double timeStamp) override { m_timeStamp = timeStamp; }

private:
    void CopyFrom(const IConstMIDIEvent& other)
    {
        m_size = other.GetSize();
        m_timeStamp = other.GetTimeStamp();
        const unsigned char* data = other.GetData();
        for (int i = 0; i < 4; ++i)
            m_data[i] = data != nullptr ? data[i] : 0;
    }

    unsigned char m_data[4] = {0, 0, 0, 0};
    int m_size = 3;
    double m_timeStamp = 0.0;
};

} // namespace Zorvik::Audio::MIDI
