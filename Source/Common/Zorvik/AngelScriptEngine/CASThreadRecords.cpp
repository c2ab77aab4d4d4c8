#include "Zorvik/AngelScriptEngine/CASThreadRecords.h"

#include <angelscript.h>

#include <array>
#include <atomic>
#include <new>
#include <pthread.h>

namespace Zorvik::AngelScriptEngine {

namespace {

// Larger than the library's record (an array with its inline storage and a short string).
constexpr std::size_t kBlockSize = 512;

pthread_key_t g_keptKey;
// Set on threads whose record the library made itself and that asked to have it freed at
// their end; apart from the kept key, which says a thread will not allocate its record.
pthread_key_t g_releaseKey;
bool g_started = false;
// Held by the thread that puts a block aside or takes it; a thread that finds it held goes on
// without waiting.
std::atomic<bool> g_blockHeld {false};
void* g_block = nullptr;
// The thread whose record is being made from the block; read by every library allocation.
std::atomic<pthread_t> g_taker {};
std::atomic<bool> g_taking {false};
// Records made from blocks, of threads that have not ended: freed when the module goes before
// them. The key's value of such a thread is its record; of a thread whose record the library
// made itself, the key.
std::array<std::atomic<void*>, 64> g_records {};

void ForgetRecord(void* record)
{
    for (std::atomic<void*>& slot : g_records)
    {
        void* held = record;
        if (slot.compare_exchange_strong(held, nullptr))
            return;
    }
}

// Runs as a thread that kept its record ends.
void ReleaseRecord(void* record)
{
    AngelScript::asThreadCleanup();
    ForgetRecord(record);
}

// The value of the calling thread's key once its record is kept.
void* RememberRecord(void* record)
{
    for (std::atomic<void*>& slot : g_records)
    {
        void* empty = nullptr;
        if (slot.compare_exchange_strong(empty, record))
            return record;
    }
    return &g_keptKey;
}

} // namespace

void CASThreadRecords::Start()
{
    g_started = pthread_key_create(&g_keptKey, &ReleaseRecord) == 0;
    if (g_started && pthread_key_create(&g_releaseKey, [](void*) { AngelScript::asThreadCleanup(); }) != 0)
    {
        pthread_key_delete(g_keptKey);
        g_started = false;
    }
}

void CASThreadRecords::Stop()
{
    if (!g_started)
        return;
    // The module goes, usually from the thread that made and used its plug-ins: that thread's
    // record is freed as the library frees it. Threads still running never call the library
    // again once the module is gone; their records have nothing to release but their memory.
    void* mine = pthread_getspecific(g_keptKey);
    AngelScript::asThreadCleanup();
    ForgetRecord(mine);
    pthread_key_delete(g_keptKey);
    pthread_key_delete(g_releaseKey);
    g_started = false;
    for (std::atomic<void*>& slot : g_records)
        ::operator delete(slot.exchange(nullptr));
    ::operator delete(g_block);
    g_block = nullptr;
}

void CASThreadRecords::PutBlockAside()
{
    if (!g_started || g_blockHeld.exchange(true, std::memory_order_acquire))
        return;
    if (g_block == nullptr)
        g_block = ::operator new(kBlockSize, std::nothrow);
    g_blockHeld.store(false, std::memory_order_release);
}

void CASThreadRecords::ReleaseAtThreadEnd()
{
    if (g_started && pthread_getspecific(g_releaseKey) == nullptr)
        pthread_setspecific(g_releaseKey, &g_releaseKey);
}

bool CASThreadRecords::IsKeptForCallingThread()
{
    return g_started && pthread_getspecific(g_keptKey) != nullptr;
}

bool CASThreadRecords::KeepForCallingThread()
{
    if (!g_started)
        return false;
    if (IsKeptForCallingThread())
        return true;
    if (g_blockHeld.exchange(true, std::memory_order_acquire))
        return false;
    bool kept = false;
    if (void* block = g_block)
    {
        g_taker.store(pthread_self(), std::memory_order_relaxed);
        g_taking.store(true, std::memory_order_release);
        // Asking for the active context makes the thread's record when it has none.
        AngelScript::asGetActiveContext();
        g_taking.store(false, std::memory_order_relaxed);
        // The C library keeps the slots of a process's first 32 keys in the thread itself, so
        // setting ours allocates nothing unless the host made that many keys before the first
        // engine; the key's destructor frees the record as the thread ends.
        kept = pthread_setspecific(g_keptKey, g_block == nullptr ? RememberRecord(block) : &g_keptKey) == 0;
    }
    g_blockHeld.store(false, std::memory_order_release);
    return kept;
}

void* CASThreadRecords::TakeBlockFor(std::size_t size)
{
    if (!g_taking.load(std::memory_order_acquire) || size > kBlockSize ||
        !pthread_equal(g_taker.load(std::memory_order_relaxed), pthread_self()))
        return nullptr;
    void* block = g_block;
    g_block = nullptr;
    return block;
}

} // namespace Zorvik::AngelScriptEngine
