/*
 * Manages the memory and the silent state of a stream. Making a stream silent marks its samples
 * for zeroing, which happens at once or, when deferred, on the next buffer request. Copies carry
 * the pending mark along, so each stream does its own clear.
 */
#include "Zorvik/Audio/DSP/CAudioStream.h"

#include "Zorvik/Audio/DSP/StreamSamples.h"

#include <algorithm>
#include <utility>

namespace Zorvik::Audio::DSP {

CAudioStream::CAudioStream(float* buffer, int size, int offset, int stride, bool ownsBuffer)
    : m_buffer(buffer), m_offset(offset), m_size(size), m_stride(stride), m_ownsBuffer(ownsBuffer)
{
}

CAudioStream::CAudioStream(const CAudioStream& other)
    : m_buffer(other.m_buffer),
      m_offset(other.m_offset),
      m_size(other.m_size),
      m_stride(other.m_stride),
      m_ownsBuffer(other.m_ownsBuffer),
      m_silent(other.m_silent),
      m_clearPending(other.m_clearPending),
      m_deferClear(other.m_deferClear)
{
    if (!m_ownsBuffer || other.m_buffer == nullptr)
        return;
    // A stride-0 stream still stores its one sample, so the copy holds at least one.
    const long span = std::max(static_cast<long>(std::max(m_stride, 0)) * std::max(m_size, 0), 1L);
    // The floats before the offset are copied too, so m_offset stays valid in the new block: size
    // 4, stride 2, offset 1 gives 8 + 1 = 9 floats, the last sample being at index 7.
    const long floats = span + std::max(m_offset, 0);
    m_buffer = new float[floats];
    std::copy(other.m_buffer, other.m_buffer + floats, m_buffer);
}

CAudioStream& CAudioStream::operator=(const CAudioStream& other)
{
    if (this != &other) {
        // The copy is made before anything changes, so a failed allocation leaves this stream
        // intact; after the swap, copy's destructor releases the old block if it was owned.
        CAudioStream copy(other);
        Swap(copy);
    }
    return *this;
}

CAudioStream::~CAudioStream()
{
    if (m_ownsBuffer)
        delete[] m_buffer;
}

void CAudioStream::Swap(CAudioStream& other) noexcept
{
    std::swap(m_buffer, other.m_buffer);
    std::swap(m_offset, other.m_offset);
    std::swap(m_size, other.m_size);
    std::swap(m_stride, other.m_stride);
    std::swap(m_ownsBuffer, other.m_ownsBuffer);
    std::swap(m_silent, other.m_silent);
    std::swap(m_clearPending, other.m_clearPending);
    std::swap(m_deferClear, other.m_deferClear);
}

void CAudioStream::DoPendingClear() const
{
    if (!m_clearPending)
        return;
    // Zeroes the buffer held now, which SetBuffer may have changed since the clear was requested.
    // Without a buffer the request is simply dropped.
    if (m_buffer != nullptr)
        ZeroSamples(m_buffer + m_offset, m_size, m_stride);
    m_clearPending = false;
}

void CAudioStream::ChangeSilent(bool silent)
{
    m_silent = silent;
    // Becoming audible again cancels a clear that was still pending.
    m_clearPending = silent;
    if (!m_deferClear)
        DoPendingClear();
}

} // namespace Zorvik::Audio::DSP
