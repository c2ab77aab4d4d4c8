#pragma once

#include "Zorvik/Audio/DSP/IAudioStream.h"
#include "Zorvik/Containers/IVector.h"

namespace Zorvik::Audio::DSP {

// A placeholder for a missing channel: one stored value (0 unless written) read at every
// index. Silent exactly while the value is 0.
class CEmptyStream : public IAudioStream {
public:
    explicit CEmptyStream(int size = 0) : m_size(size) {}

    float* GetBuffer() override { return &m_value; }
    const float* GetConstBuffer() const override { return &m_value; }
    int GetSize() const override { return m_size; }
    int GetStride() const override { return 0; }
    bool IsSilent() const override { return m_value == 0.0f; }
    void SetSilent(bool silent) override
    {
        if (silent)
            m_value = 0.0f;
    }

    void SetSize(int size) { m_size = size; }

private:
    float m_value = 0.0f;
    int m_size;
};

// count channels of silence that all share one empty stream: it allocates nothing, so the
// audio thread builds it on the stack for a silent block.
class CEmptyStreams : public virtual Containers::IVector<IAudioStream> {
public:
    CEmptyStreams(int count, int size) : m_count(count < 0 ? 0 : count), m_stream(size) {}

    int GetCount() const override { return m_count; }
    const IAudioStream* GetAt(int index) const override { return IsValid(index) ? &m_stream : nullptr; }
    IAudioStream* GetAt(int index) override { return IsValid(index) ? &m_stream : nullptr; }

private:
    bool IsValid(int index) const { return index >= 0 && index < m_count; }

    int m_count;
    CEmptyStream m_stream;
};

} // namespace Zorvik::Audio::DSP
