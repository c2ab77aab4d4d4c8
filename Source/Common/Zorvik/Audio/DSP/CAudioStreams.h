#pragma once

#include "Zorvik/Audio/DSP/CAudioStream.h"
#include "Zorvik/Containers/IVector.h"

namespace Zorvik::Audio::DSP {

// The channel list of a block over the caller's array of stream records: nothing is copied,
// so the host's channel pointers reach the filter as they are.
class CAudioStreams final : public virtual Containers::IVector<IAudioStream> {
public:
    // With owned the array (array-allocated) is destroyed with this list. A null array has no
    // channels, whatever the count.
    CAudioStreams(int count, CAudioStream* streams, bool owned = false)
        : m_streams(streams), m_owned(owned), m_count(streams != nullptr && count > 0 ? count : 0)
    {
    }
    CAudioStreams(const CAudioStreams&) = delete;
    CAudioStreams& operator=(const CAudioStreams&) = delete;
    ~CAudioStreams() override
    {
        if (m_owned)
            delete[] m_streams;
    }

    int GetCount() const override { return m_count; }
    const IAudioStream* GetAt(int index) const override { return IsValid(index) ? &m_streams[index] : nullptr; }
    IAudioStream* GetAt(int index) override { return IsValid(index) ? &m_streams[index] : nullptr; }
    // The records themselves (count of them), for loops over every channel of a block.
    CAudioStream* GetRecords() const { return m_streams; }

private:
    bool IsValid(int index) const { return index >= 0 && index < m_count; }

    CAudioStream* m_streams;
    bool m_owned;
    int m_count;
};

} // namespace Zorvik::Audio::DSP
