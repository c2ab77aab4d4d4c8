/*
 * Moves log records as bytes through a fixed buffer: TryPush writes a header and then its text at
 * the head, and the reader gets them back through Read from the tail. Head and tail count bytes
 * since the start, and only CopyIn and CopyOut turn them into places in the buffer, so a record
 * may lie across its end.
 */
#include "Zorvik/CoreUtilities/CRecordRing.h"

#include "Platform/System/WaitOnAddress.h"

#include <algorithm>
#include <cstring>

namespace Zorvik::CoreUtilities {

namespace {

// Tries of the writers' flag before a record is left out: another writer holds it only for a copy.
constexpr int kWritingTries = 1024;

} // namespace

CRecordRing::CRecordRing(std::size_t capacity)
    : m_capacity(capacity), m_bytes(new char[capacity])
{
}

void CRecordRing::CopyIn(std::size_t at, const void* bytes, std::size_t length)
{
    // With a capacity of 16, 5 bytes at position 30 start at 14: 2 go to the end and 3 to the
    // front.
    const std::size_t start = at % m_capacity;
    const std::size_t first = std::min(length, m_capacity - start);
    std::memcpy(m_bytes.get() + start, bytes, first);
    std::memcpy(m_bytes.get(), static_cast<const char*>(bytes) + first, length - first);
}

void CRecordRing::CopyOut(std::size_t at, void* bytes, std::size_t length) const
{
    const std::size_t start = at % m_capacity;
    const std::size_t first = std::min(length, m_capacity - start);
    std::memcpy(bytes, m_bytes.get() + start, first);
    std::memcpy(static_cast<char*>(bytes) + first, m_bytes.get(), length - first);
}

std::size_t CRecordRing::Read(std::size_t at, CHeader& header)
{
    // The header comes first because its length sizes the text's copy, which the next Read
    // overwrites.
    CopyOut(at, &header, sizeof header);
    m_text.resize(header.length);
    CopyOut(at + sizeof header, m_text.data(), header.length);
    return sizeof header + header.length;
}

bool CRecordRing::TryPush(int severity, unsigned level, const char* text)
{
    if (text == nullptr)
        text = "";
    const std::size_t length = std::strlen(text);
    const std::size_t size = sizeof(CHeader) + length;
    int tries = 0;
    while (m_writing.test_and_set(std::memory_order_acquire)) {
        if (++tries == kWritingTries) {
            m_leftOut.fetch_add(1, std::memory_order_relaxed);
            return false;
        }
        Platform::YieldProcessor();
    }
    const std::size_t head = m_head.load(std::memory_order_relaxed);
    // head - tail is the bytes in use; the acquire pairs with TakeAll's release, so bytes are
    // reused only after the reader has copied them.
    const bool room = size <= m_capacity - (head - m_tail.load(std::memory_order_acquire));
    if (room) {
        const CHeader header{static_cast<std::uint32_t>(length), static_cast<std::uint8_t>(severity),
                             static_cast<std::uint8_t>(std::min(level, 255u))};
        CopyIn(head, &header, sizeof header);
        CopyIn(head + sizeof header, text, length);
        // Published last, with release: a reader that sees the new head also sees the whole
        // record.
        m_head.store(head + size, std::memory_order_release);
    } else
        m_leftOut.fetch_add(1, std::memory_order_relaxed);
    m_writing.clear(std::memory_order_release);
    return room;
}

bool CRecordRing::HasRecords() const
{
    return m_head.load(std::memory_order_acquire) != m_tail.load(std::memory_order_relaxed) ||
           m_leftOut.load(std::memory_order_relaxed) > 0;
}

} // namespace Zorvik::CoreUtilities
