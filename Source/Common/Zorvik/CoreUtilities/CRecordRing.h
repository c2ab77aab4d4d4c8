#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

namespace Zorvik::CoreUtilities {

// Log records handed from any thread to one reader, in a ring of fixed size: a writer never
// allocates and never waits for the reader. Writers take turns through a flag they only try, a
// few times: one that does not get it, or finds no room, leaves its record out and counts it, and
// the reader learns the count after the records before it. The reader never takes the flag: the
// ring's two ends are atomic, each moved by one side.
class CRecordRing {
public:
    explicit CRecordRing(std::size_t capacity);
    CRecordRing(const CRecordRing&) = delete;
    CRecordRing& operator=(const CRecordRing&) = delete;

    // False when the record was left out.
    bool TryPush(int severity, unsigned level, const char* text);
    // Whether records or a count of left-out ones wait for the reader.
    bool HasRecords() const;

    // The reader's side, one reader at a time: calls sink(severity, level, text, length) for each
    // record in order, then sink(-1, 0, nullptr, count) when records were left out meanwhile.
    template <typename Sink>
    void TakeAll(Sink&& sink);

private:
    struct CHeader {
        std::uint32_t length;
        std::uint8_t severity;
        std::uint8_t level;
    };

    void CopyIn(std::size_t at, const void* bytes, std::size_t length);
    void CopyOut(std::size_t at, void* bytes, std::size_t length) const;
    // Copies the record at the position into the reader's room; its whole size in the ring.
    std::size_t Read(std::size_t at, CHeader& header);

    const std::size_t m_capacity;
    std::unique_ptr<char[]> m_bytes;
    // The reader's copy of a text (the reader may allocate).
    std::string m_text;
    // Positions grow without wrapping; the byte of position p is p % capacity.
    std::atomic<std::size_t> m_head{0};
    std::atomic<std::size_t> m_tail{0};
    std::atomic_flag m_writing = ATOMIC_FLAG_INIT;
    std::atomic<std::size_t> m_leftOut{0};
};

template <typename Sink>
void CRecordRing::TakeAll(Sink&& sink)
{
    const std::size_t head = m_head.load(std::memory_order_acquire);
    std::size_t tail = m_tail.load(std::memory_order_relaxed);
    while (tail != head) {
        CHeader header{};
        const std::size_t size = Read(tail, header);
        sink(static_cast<int>(header.severity), static_cast<unsigned>(header.level), m_text.c_str(), m_text.size());
        tail += size;
    }
    m_tail.store(tail, std::memory_order_release);
    if (const std::size_t leftOut = m_leftOut.exchange(0); leftOut > 0)
        sink(-1, 0u, nullptr, leftOut);
}

} // namespace Zorvik::CoreUtilities
