#include "Zorvik/AngelScriptEngine/CASThreadRecords.h"

#include "Platform/System/Threads.h"

#include <angelscript.h>

#include <array>
#include <atomic>
#include <cerrno>
#include <cstdint>
#include <mutex>
#include <new>
#include <pthread.h>

namespace Zorvik::AngelScriptEngine {

namespace {

// The records of threads that called the library, each found within a window of slots from a
// place its thread's identifier gives: a lookup reads a few words.
constexpr std::uint32_t kSlots = 256;
constexpr std::uint32_t kWindow = 16;
// The owner of a slot being claimed or emptied: no thread's.
constexpr std::uint32_t kBusy = 0xFFFFFFFFu;

struct SSlot {
    std::atomic<std::uint32_t> owner {0};
    std::atomic<void*> record {nullptr};
};

std::array<SSlot, kSlots> g_slots;
// The records put aside; a thread takes one by exchanging its slot for null, so threads that
// take at once never take the same one and never wait for each other.
std::array<std::atomic<void*>, CASThreadRecords::kRecordsPutAside> g_putAside {};
// A thread whose window is full keeps its record under a key of the C library: its set may
// allocate, and the record is not freed at the thread's end. No destructor: nothing of ours runs
// at a thread's end.
pthread_key_t g_overflowKey;
std::atomic<bool> g_hasOverflowKey {false};
// One maintainer at a time: a refill with its sweep of ended threads, or the unload.
std::mutex g_maintaining;
// While the maintainer has the library make or free a record, the library's calls from the
// maintainer's thread find g_maintained in place of that thread's own record (null: the library
// makes one, handed to g_made), and the table is left alone.
std::atomic<std::uint32_t> g_maintainer {0};
void* g_maintained = nullptr;
void* g_made = nullptr;

SSlot& SlotAt(std::uint32_t id, std::uint32_t step)
{
    return g_slots[(id * 2654435761u + step) & (kSlots - 1)];
}

SSlot* FindSlot(std::uint32_t id)
{
    for (std::uint32_t step = 0; step < kWindow; ++step) {
        SSlot& slot = SlotAt(id, step);
        if (slot.owner.load(std::memory_order_acquire) == id)
            return &slot;
    }
    return nullptr;
}

bool ClaimSlot(std::uint32_t id, void* record)
{
    for (std::uint32_t step = 0; step < kWindow; ++step) {
        SSlot& slot = SlotAt(id, step);
        std::uint32_t empty = 0;
        if (slot.owner.compare_exchange_strong(empty, kBusy, std::memory_order_acquire, std::memory_order_relaxed)) {
            slot.record.store(record, std::memory_order_relaxed);
            slot.owner.store(id, std::memory_order_release);
            return true;
        }
    }
    return false;
}

void* TakePutAside()
{
    for (std::atomic<void*>& slot : g_putAside) {
        if (slot.load(std::memory_order_relaxed) == nullptr)
            continue;
        if (void* record = slot.exchange(nullptr, std::memory_order_acquire))
            return record;
    }
    return nullptr;
}

bool PutInEmptySlot(void* record)
{
    for (std::atomic<void*>& slot : g_putAside) {
        void* empty = nullptr;
        if (slot.compare_exchange_strong(empty, record, std::memory_order_release, std::memory_order_relaxed))
            return true;
    }
    return false;
}

void* GetOverflowRecord()
{
    return g_hasOverflowKey.load(std::memory_order_acquire) ? pthread_getspecific(g_overflowKey) : nullptr;
}

bool SetOverflowRecord(void* record)
{
    return g_hasOverflowKey.load(std::memory_order_acquire) && pthread_setspecific(g_overflowKey, record) == 0;
}

void* FindRecord(std::uint32_t id)
{
    if (SSlot* slot = FindSlot(id))
        return slot->record.load(std::memory_order_relaxed);
    return GetOverflowRecord();
}

// The calling thread's record, taken from those put aside when it has none; null when none is
// left.
void* FindOrTakeRecord(std::uint32_t id)
{
    if (void* record = FindRecord(id))
        return record;
    void* record = TakePutAside();
    if (record == nullptr || ClaimSlot(id, record))
        return record;
    if (PutInEmptySlot(record) || !SetOverflowRecord(record))
        return nullptr;
    return record;
}

// With g_maintaining held: the library makes a record in its own way, for the table.
void* MakeRecord(std::uint32_t self)
{
    g_maintained = nullptr;
    g_made = nullptr;
    g_maintainer.store(self, std::memory_order_release);
    AngelScript::asGetActiveContext();
    g_maintainer.store(0, std::memory_order_release);
    return g_made;
}

// With g_maintaining held: the library frees the record in its own way. One still holding a
// script call (its thread ended inside one) has only its memory freed.
void FreeRecord(std::uint32_t self, void* record)
{
    if (record == nullptr)
        return;
    g_maintained = record;
    g_maintainer.store(self, std::memory_order_release);
    const int result = AngelScript::asThreadCleanup();
    g_maintainer.store(0, std::memory_order_release);
    if (result != 0)
        ::operator delete(record);
}

// With g_maintaining held: the records of threads that ended. A slot is emptied only while its
// owner is seen gone before and after it is marked busy, so a thread given the same identifier
// meanwhile keeps it.
void FreeRecordsOfEndedThreads(std::uint32_t self)
{
    for (SSlot& slot : g_slots) {
        std::uint32_t owner = slot.owner.load(std::memory_order_acquire);
        if (owner == 0 || owner == kBusy || Platform::IsThreadRunning(owner))
            continue;
        if (!slot.owner.compare_exchange_strong(owner, kBusy, std::memory_order_acquire, std::memory_order_relaxed))
            continue;
        if (Platform::IsThreadRunning(owner)) {
            slot.owner.store(owner, std::memory_order_release);
            continue;
        }
        void* record = slot.record.exchange(nullptr, std::memory_order_relaxed);
        slot.owner.store(0, std::memory_order_release);
        FreeRecord(self, record);
    }
}

} // namespace

void CASThreadRecords::Start()
{
    if (!g_hasOverflowKey.load())
        g_hasOverflowKey.store(pthread_key_create(&g_overflowKey, nullptr) == 0);
}

void CASThreadRecords::Stop()
{
    const std::lock_guard<std::mutex> maintaining(g_maintaining);
    const std::uint32_t self = Platform::GetCurrentThreadId();
    for (SSlot& slot : g_slots) {
        void* record = slot.record.exchange(nullptr, std::memory_order_relaxed);
        slot.owner.store(0, std::memory_order_release);
        FreeRecord(self, record);
    }
    for (std::atomic<void*>& slot : g_putAside)
        FreeRecord(self, slot.exchange(nullptr));
    if (g_hasOverflowKey.exchange(false))
        pthread_key_delete(g_overflowKey);
}

void CASThreadRecords::PutRecordsAside()
{
    if (CountRecordsPutAside() == kRecordsPutAside)
        return;
    const std::lock_guard<std::mutex> maintaining(g_maintaining);
    const std::uint32_t self = Platform::GetCurrentThreadId();
    FreeRecordsOfEndedThreads(self);
    for (std::atomic<void*>& slot : g_putAside) {
        if (slot.load(std::memory_order_relaxed) != nullptr)
            continue;
        void* record = MakeRecord(self);
        if (record == nullptr)
            return;
        void* empty = nullptr;
        if (!slot.compare_exchange_strong(empty, record, std::memory_order_release, std::memory_order_relaxed))
            FreeRecord(self, record);
    }
}

int CASThreadRecords::CountRecordsPutAside()
{
    int count = 0;
    for (const std::atomic<void*>& slot : g_putAside)
        count += slot.load(std::memory_order_relaxed) != nullptr ? 1 : 0;
    return count;
}

bool CASThreadRecords::IsKeptForCallingThread()
{
    return FindRecord(Platform::GetCurrentThreadId()) != nullptr;
}

bool CASThreadRecords::KeepForCallingThread()
{
    return FindOrTakeRecord(Platform::GetCurrentThreadId()) != nullptr;
}

} // namespace Zorvik::AngelScriptEngine

// The library's thread-specific calls, pointed here by the build. The library makes one key,
// so the key itself tells nothing.
extern "C" void* ZorvikASGetThreadRecord(pthread_key_t)
{
    using namespace Zorvik::AngelScriptEngine;
    const std::uint32_t id = Platform::GetCurrentThreadId();
    if (g_maintainer.load(std::memory_order_acquire) == id)
        return g_maintained;
    return FindRecord(id);
}

extern "C" int ZorvikASSetThreadRecord(pthread_key_t, const void* value)
{
    using namespace Zorvik::AngelScriptEngine;
    void* record = const_cast<void*>(value);
    const std::uint32_t id = Platform::GetCurrentThreadId();
    if (g_maintainer.load(std::memory_order_acquire) == id) {
        g_made = record;
        return 0;
    }
    if (SSlot* slot = FindSlot(id)) {
        // A null record: the library freed the thread's own, and the slot is free again.
        slot->record.store(record, std::memory_order_relaxed);
        if (record == nullptr)
            slot->owner.store(0, std::memory_order_release);
        return 0;
    }
    if (record == nullptr || GetOverflowRecord() != nullptr || !ClaimSlot(id, record))
        return SetOverflowRecord(record) || record == nullptr ? 0 : EAGAIN;
    return 0;
}
