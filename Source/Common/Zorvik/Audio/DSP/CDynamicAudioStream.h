#pragma once

#include "Zorvik/Audio/DSP/IAudioStream.h"
#include "Zorvik/Core/TDynamicVector.h"
#include "Zorvik/Core/TMemoryCopier.h"

namespace Zorvik::Audio::DSP {

// A stream that owns a growable block of samples (stride 1): delay lines and scratch buffers.
// Any change of its silent state leaves the samples zeroed, now or at the next access.
class CDynamicAudioStream : public IAudioStream {
public:
    using SampleVector = Core::TDynamicVector<float, Core::CStepGrowthStrategy, Core::TMemoryCopier<float>>;

    explicit CDynamicAudioStream(int size = 0);
    CDynamicAudioStream(const CDynamicAudioStream& other);
    CDynamicAudioStream& operator=(const CDynamicAudioStream& other);

    float* GetBuffer() override;
    const float* GetConstBuffer() const override;
    int GetSize() const override { return m_samples.GetCount(); }
    int GetStride() const override { return 1; }
    bool IsSilent() const override { return m_silent; }
    void SetSilent(bool silent) override;

    // Zeroes every sample now.
    void Clear();
    // Growing makes the stream audible first; the samples it adds are zero. Allocates only
    // when the size passes the capacity (or shrinks with allowShrink).
    void Resize(int size, bool allowShrink);
    void SetDeferClear(bool deferClear) { m_deferClear = deferClear; }

private:
    void DoPendingClear() const;

    bool m_deferClear = false;
    // Mutable: a pending clear is done by the reading accessors as well.
    mutable SampleVector m_samples;
    bool m_silent = false;
    mutable bool m_clearPending = false;
};

} // namespace Zorvik::Audio::DSP
