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
// On a thread making its record: the block it took, until the library asks for it.
pthread_key_t g_takingKey;
bool g_started = false;
// The blocks put aside; a thread takes one by exchanging its slot for null, so threads that
// take at once never take the same one and never wait for each other.
std::array<std::atomic<void*>, CASThreadRecords::kBlocksPutAside> g_blocks {};
// Threads making their record from a block now: while none is, library allocations pass.
std::atomic<int> g_taking {0};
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

// Runs as a thread that kept its record ends. A host that ends its audio threads starts others
// (an engine restarted, a pool that shrinks and grows): a block is put aside again for them.
void ReleaseRecord(void* record)
{
    AngelScript::asThreadCleanup();
    ForgetRecord(record);
    CASThreadRecords::PutBlockAside();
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

void* TakeBlock()
{
    for (std::atomic<void*>& slot : g_blocks)
    {
        if (slot.load(std::memory_order_relaxed) == nullptr)
            continue;
        if (void* block = slot.exchange(nullptr, std::memory_order_acquire))
            return block;
    }
    return nullptr;
}

// Into an empty slot; false when every slot is full.
bool PutInEmptySlot(void* block)
{
    for (std::atomic<void*>& slot : g_blocks)
    {
        void* empty = nullptr;
        if (slot.compare_exchange_strong(empty, block, std::memory_order_release, std::memory_order_relaxed))
            return true;
    }
    return false;
}

} // namespace

void CASThreadRecords::Start()
{
    g_started = false;
    if (pthread_key_create(&g_keptKey, &ReleaseRecord) != 0)
        return;
    if (pthread_key_create(&g_releaseKey, [](void*) { AngelScript::asThreadCleanup(); }) != 0)
    {
        pthread_key_delete(g_keptKey);
        return;
    }
    if (pthread_key_create(&g_takingKey, nullptr) != 0)
    {
        pthread_key_delete(g_keptKey);
        pthread_key_delete(g_releaseKey);
        return;
    }
    g_started = true;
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
    pthread_key_delete(g_takingKey);
    g_started = false;
    for (std::atomic<void*>& slot : g_records)
        ::operator delete(slot.exchange(nullptr));
    for (std::atomic<void*>& slot : g_blocks)
        ::operator delete(slot.exchange(nullptr));
}

// Two threads filling at once may both fill a slot: the one that finds it filled frees its own.
void CASThreadRecords::PutBlockAside()
{
    if (!g_started)
        return;
    for (std::atomic<void*>& slot : g_blocks)
    {
        if (slot.load(std::memory_order_relaxed) != nullptr)
            continue;
        void* block = ::operator new(kBlockSize, std::nothrow);
        if (block == nullptr)
            return;
        void* empty = nullptr;
        if (!slot.compare_exchange_strong(empty, block, std::memory_order_release, std::memory_order_relaxed))
            ::operator delete(block);
    }
}

int CASThreadRecords::CountBlocksPutAside()
{
    int count = 0;
    for (const std::atomic<void*>& slot : g_blocks)
        count += slot.load(std::memory_order_relaxed) != nullptr ? 1 : 0;
    return count;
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

void CASThreadRecords::KeepWhenTheLibraryMakesIt()
{
    if (g_started && pthread_getspecific(g_keptKey) == nullptr)
        pthread_setspecific(g_keptKey, &g_keptKey);
}

bool CASThreadRecords::KeepForCallingThread()
{
    if (!g_started)
        return false;
    if (IsKeptForCallingThread())
        return true;
    void* block = TakeBlock();
    if (block == nullptr)
        return false;
    // The C library keeps the slots of a process's first 32 keys in the thread itself, so
    // setting ours allocates nothing unless the host made that many keys before the first
    // engine.
    pthread_setspecific(g_takingKey, block);
    g_taking.fetch_add(1, std::memory_order_acq_rel);
    // Asking for the active context makes the thread's record when it has none.
    AngelScript::asGetActiveContext();
    g_taking.fetch_sub(1, std::memory_order_acq_rel);
    void* unused = pthread_getspecific(g_takingKey);
    pthread_setspecific(g_takingKey, nullptr);
    // A record the library had made already keeps the block for the next thread; with every
    // slot refilled meanwhile it goes (seldom, and never a wait).
    if (unused != nullptr && !PutInEmptySlot(unused))
        ::operator delete(unused);
    // The key's destructor frees the record as the thread ends.
    return pthread_setspecific(g_keptKey, unused == nullptr ? RememberRecord(block) : &g_keptKey) == 0;
}

void* CASThreadRecords::TakeBlockFor(std::size_t size)
{
    if (g_taking.load(std::memory_order_acquire) == 0 || size > kBlockSize)
        return nullptr;
    void* block = pthread_getspecific(g_takingKey);
    if (block != nullptr)
        pthread_setspecific(g_takingKey, nullptr);
    return block;
}

} // namespace Zorvik::AngelScriptEngine
