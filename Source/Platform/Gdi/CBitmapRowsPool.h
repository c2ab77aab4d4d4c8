#pragma once

#include <cstddef>
#include <map>
#include <mutex>

namespace Platform {

// The rows of large bitmaps given back, handed out again to the next bitmap of the same size.
// An editor that opens makes the large bitmaps its last opening freed (film strips, their masks,
// its buffers) at the same sizes. The C library returns memory that large to the system, and
// every page of the new rows then faults in again, which costs more than clearing rows at hand.
// Bounded: rows past the bound are freed, and those kept go with the module.
class CBitmapRowsPool {
public:
    static constexpr std::size_t kSmallestKept = 256u << 10;
    static constexpr std::size_t kMostKept = 8u << 20;

    CBitmapRowsPool() = default;
    ~CBitmapRowsPool();
    CBitmapRowsPool(const CBitmapRowsPool&) = delete;
    CBitmapRowsPool& operator=(const CBitmapRowsPool&) = delete;

    // Zeroed rows of that many bytes; null when no memory is left.
    void* Take(std::size_t bytes);
    // Rows Take gave, of the size asked: kept for the next bitmap of that size, or freed.
    void Give(void* rows, std::size_t bytes);
    std::size_t GetKeptBytes() const;

private:
    mutable std::mutex m_mutex;
    std::multimap<std::size_t, void*> m_kept;
    std::size_t m_keptBytes = 0;
};

// Rows for a bitmap from the pool every bitmap shares, and back to it. A bitmap that outlives the
// pool, freed as the module goes, takes and gives its rows straight from the C library.
void* TakeBitmapRows(std::size_t bytes);
void GiveBitmapRows(void* rows, std::size_t bytes);

} // namespace Platform
