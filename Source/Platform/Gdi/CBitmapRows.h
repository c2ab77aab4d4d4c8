#pragma once

#include "Platform/Gdi/CBitmapRowsPool.h"

#include <atomic>
#include <cstddef>
#include <memory>
#include <new>

namespace Platform {

// A bitmap's pixel rows, taken zeroed from the rows pool and given back to it when the last
// holder lets them go. Bitmaps hold them shared, so that a picture kept apart from its bitmap
// (a cache of decoded files) keeps the same rows instead of a copy of them.
class CBitmapRows {
public:
    // Null when no memory is left.
    static std::shared_ptr<CBitmapRows> Take(std::size_t bytes)
    {
        void* data = TakeBitmapRows(bytes);
        if (data == nullptr)
            return nullptr;
        std::shared_ptr<CBitmapRows> rows(new (std::nothrow) CBitmapRows(data, bytes));
        if (rows == nullptr)
            GiveBitmapRows(data, bytes);
        return rows;
    }
    ~CBitmapRows() { GiveBitmapRows(m_data, m_bytes); }
    CBitmapRows(const CBitmapRows&) = delete;
    CBitmapRows& operator=(const CBitmapRows&) = delete;

    void* GetData() const { return m_data; }
    std::size_t GetBytes() const { return m_bytes; }

    // The bitmaps made over the rows, which may draw into them. The last one to let go
    // publishes what it drew to whoever then finds the rows in no bitmap.
    void AddBitmap() { m_bitmaps.fetch_add(1, std::memory_order_relaxed); }
    void RemoveBitmap() { m_bitmaps.fetch_sub(1, std::memory_order_release); }
    bool IsInABitmap() const { return m_bitmaps.load(std::memory_order_acquire) != 0; }

private:
    CBitmapRows(void* data, std::size_t bytes) : m_data(data), m_bytes(bytes) {}

    void* m_data;
    std::size_t m_bytes;
    std::atomic<int> m_bitmaps{0};
};

} // namespace Platform
