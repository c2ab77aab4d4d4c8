#pragma once

#include "Zorvik/Audio/DSP/IAudioStream.h"

namespace Zorvik::Audio::DSP {

// A stream over memory it may or may not own: a host buffer re-pointed every block, a slice
// of an interleaved buffer (offset and stride), or an owned block (array-allocated).
class CAudioStream final : public IAudioStream {
public:
    CAudioStream(float* buffer = nullptr, int size = 0, int offset = 0, int stride = 1, bool ownsBuffer = false);
    // An owning stream copies the samples into a block of its own; otherwise both share them.
    CAudioStream(const CAudioStream& other);
    CAudioStream& operator=(const CAudioStream& other);
    ~CAudioStream() override;

    // Inline, the pending clear out of line: these are asked for every channel of every block.
    float* GetBuffer() override
    {
        if (m_clearPending)
            DoPendingClear();
        m_silent = false;
        return m_buffer != nullptr ? m_buffer + m_offset : nullptr;
    }
    const float* GetConstBuffer() const override
    {
        if (m_clearPending)
            DoPendingClear();
        return m_buffer != nullptr ? m_buffer + m_offset : nullptr;
    }
    int GetSize() const override { return m_size; }
    int GetStride() const override { return m_stride; }
    bool IsSilent() const override { return m_silent; }
    // Inline for the flag as it is, which the host's records meet at every block.
    void SetSilent(bool silent) override
    {
        if (silent != m_silent)
            ChangeSilent(silent);
    }
    ConstAudioStreamView GetConstView() const override { return {CAudioStream::GetConstBuffer(), m_size, m_stride, m_silent}; }
    AudioStreamView GetView() override { return {CAudioStream::GetBuffer(), m_size, m_stride}; }

    // Re-points the stream, as the host's buffers change from block to block.
    void SetBuffer(float* buffer) { m_buffer = buffer; }
    void SetSize(int size) { m_size = size; }
    // With deferClear a stream made silent is only zeroed when its buffer is next asked for.
    void SetDeferClear(bool deferClear) { m_deferClear = deferClear; }

private:
    void Swap(CAudioStream& other) noexcept;
    void DoPendingClear() const;
    void ChangeSilent(bool silent);

    float* m_buffer;
    int m_offset;
    int m_size;
    int m_stride;
    bool m_ownsBuffer;
    bool m_silent = false;
    mutable bool m_clearPending = false;
    bool m_deferClear = false;
};

} // namespace Zorvik::Audio::DSP
