#include "Platform/Gdi/CBitmapRowsPool.h"

#include <sanitizer/asan_interface.h>

#include <atomic>
#include <cstdlib>
#include <cstring>

namespace Platform {

CBitmapRowsPool::~CBitmapRowsPool()
{
    for (const auto& [bytes, rows] : m_kept) {
        ASAN_UNPOISON_MEMORY_REGION(rows, bytes);
        std::free(rows);
    }
}

void* CBitmapRowsPool::Take(std::size_t bytes)
{
    if (bytes >= kSmallestKept) {
        std::unique_lock lock(m_mutex);
        const auto found = m_kept.find(bytes);
        if (found != m_kept.end()) {
            void* rows = found->second;
            m_kept.erase(found);
            m_keptBytes -= bytes;
            lock.unlock();
            ASAN_UNPOISON_MEMORY_REGION(rows, bytes);
            std::memset(rows, 0, bytes);
            return rows;
        }
    }
    // Fresh pages from the system come zeroed: a bitmap filled at once is not written twice.
    return std::calloc(bytes, 1);
}

void CBitmapRowsPool::Give(void* rows, std::size_t bytes)
{
    if (rows == nullptr)
        return;
    if (bytes >= kSmallestKept) {
        const std::lock_guard lock(m_mutex);
        if (m_keptBytes + bytes <= kMostKept) {
            // A bitmap that still wrote to its rows once given back is caught where it writes.
            ASAN_POISON_MEMORY_REGION(rows, bytes);
            m_kept.emplace(bytes, rows);
            m_keptBytes += bytes;
            return;
        }
    }
    std::free(rows);
}

std::size_t CBitmapRowsPool::GetKeptBytes() const
{
    const std::lock_guard lock(m_mutex);
    return m_keptBytes;
}

namespace {

// Left as it is when the module goes, so that bitmaps freed after the pool still read it.
std::atomic<bool> processPoolGone{false};

class CProcessRowsPool : public CBitmapRowsPool {
public:
    ~CProcessRowsPool() { processPoolGone = true; }
};

CBitmapRowsPool& GetProcessRowsPool()
{
    static CProcessRowsPool pool;
    return pool;
}

} // namespace

void* TakeBitmapRows(std::size_t bytes)
{
    return processPoolGone ? std::calloc(bytes, 1) : GetProcessRowsPool().Take(bytes);
}

void GiveBitmapRows(void* rows, std::size_t bytes)
{
    if (processPoolGone)
        std::free(rows);
    else
        GetProcessRowsPool().Give(rows, bytes);
}

} // namespace Platform
