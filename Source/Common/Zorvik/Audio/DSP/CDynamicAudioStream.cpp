/*
 * Keeps an owned block of samples in step with its silent flag, putting off the zeroing when asked
 * to. A change through SetSilent marks a pending clear, which is done at once or, with deferral
 * on, by the next call that hands out the samples.
 */
#include "Zorvik/Audio/DSP/CDynamicAudioStream.h"

#include "Zorvik/Audio/DSP/StreamSamples.h"

namespace Zorvik::Audio::DSP {

CDynamicAudioStream::CDynamicAudioStream(int size) : m_samples(size)
{
    ZeroSamples(m_samples.GetData(), m_samples.GetCount(), 1);
}

CDynamicAudioStream::CDynamicAudioStream(const CDynamicAudioStream& other)
    : m_deferClear(other.m_deferClear),
      m_samples(other.m_samples.GetCount(), other.m_samples.GetData()),
      m_silent(other.m_silent),
      m_clearPending(other.m_clearPending)
{
}

// The pending clear travels with the samples, but the target keeps its own deferral setting.
CDynamicAudioStream& CDynamicAudioStream::operator=(const CDynamicAudioStream& other)
{
    if (this != &other) {
        m_samples.Resize(other.m_samples.GetCount(), true);
        Core::TMemoryCopier<float>::Copy(m_samples.GetData(), other.m_samples.GetData(), other.m_samples.GetCount());
        m_silent = other.m_silent;
        m_clearPending = other.m_clearPending;
    }
    return *this;
}

void CDynamicAudioStream::DoPendingClear() const
{
    if (!m_clearPending)
        return;
    m_clearPending = false;
    ZeroSamples(m_samples.GetData(), m_samples.GetCount(), 1);
}

// The pending clear must come first, or it would later wipe what the caller writes. The flag is
// set directly because SetSilent would mark a new clear.
float* CDynamicAudioStream::GetBuffer()
{
    DoPendingClear();
    m_silent = false;
    return m_samples.GetData();
}

const float* CDynamicAudioStream::GetConstBuffer() const
{
    DoPendingClear();
    return m_samples.GetData();
}

void CDynamicAudioStream::SetSilent(bool silent)
{
    if (silent == m_silent)
        return;
    m_silent = silent;
    m_clearPending = true;
    if (!m_deferClear)
        DoPendingClear();
}

// Leaves the silent flag alone, so an audible stream stays audible with zeroed samples.
void CDynamicAudioStream::Clear()
{
    m_clearPending = false;
    ZeroSamples(m_samples.GetData(), m_samples.GetCount(), 1);
}

void CDynamicAudioStream::Resize(int size, bool allowShrink)
{
    const int old = m_samples.GetCount();
    // Growing a silent stream therefore zeroes its old samples, while an audible one keeps them.
    if (size > old)
        SetSilent(false);
    m_samples.Resize(size, allowShrink);
    // New samples would otherwise hold whatever the storage held.
    if (m_samples.GetCount() > old)
        ZeroSamples(m_samples.GetData() + old, m_samples.GetCount() - old, 1);
}

} // namespace Zorvik::Audio::DSP
