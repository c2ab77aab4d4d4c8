#include "Zorvik/AngelScriptEngine/CASThreadRecords.h"

#include "Platform/System/TThreadValues.h"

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

// The record of each thread that called the library.
Platform::TThreadValues<void*, 256> g_records(nullptr);
// The records put aside; a thread takes one by exchanging its slot for null, so threads that
// take at once never take the same one and never wait for each other.
std::array<std::atomic<void*>, CASThreadRecords::kRecordsPutAside> g_putAside {};
// Records no slot of the table took (the library's for a thread that found none, or one taken
// from those put aside that could not go back): kept only to be freed at the unload, as a
// thread may still use one.
std::array<std::atomic<void*>, 16> g_strays {};
// One maintainer at a time: a refill with its sweep of ended threads, or the unload.
std::mutex g_maintaining;
// While the maintainer has the library make or free a record, the library's calls from the
// maintainer's thread find g_maintained in place of that thread's own record (null: the library
// makes one, handed to g_made), and the table is left alone.
std::atomic<std::uint32_t> g_maintainer {0};
void* g_maintained = nullptr;
void* g_made = nullptr;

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
        if (slot.load(std::memory_order_relaxed) == nullptr &&
            slot.compare_exchange_strong(empty, record, std::memory_order_release, std::memory_order_relaxed))
            return true;
    }
    return false;
}

void PutStray(void* record)
{
    for (std::atomic<void*>& slot : g_strays) {
        void* empty = nullptr;
        if (slot.compare_exchange_strong(empty, record, std::memory_order_release, std::memory_order_relaxed))
            return;
    }
}

void* FindRecord()
{
    return g_records.Get();
}

// The calling thread's record, taken from those put aside when it has none; null when none is
// left or no slot takes it.
void* FindOrTakeRecord()
{
    if (void* record = FindRecord())
        return record;
    void* record = TakePutAside();
    if (record == nullptr || g_records.Set(record))
        return record;
    if (!PutInEmptySlot(record))
        PutStray(record);
    return nullptr;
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

} // namespace

void CASThreadRecords::Stop()
{
    const std::lock_guard<std::mutex> maintaining(g_maintaining);
    const std::uint32_t self = Platform::GetCurrentThreadId();
    g_records.TakeAllValues([self](void* record) { FreeRecord(self, record); });
    for (std::atomic<void*>& slot : g_putAside)
        FreeRecord(self, slot.exchange(nullptr));
    for (std::atomic<void*>& slot : g_strays)
        FreeRecord(self, slot.exchange(nullptr));
}

void CASThreadRecords::PutRecordsAside()
{
    // Threads give their records back after each call: a sweep looks at few.
    const std::lock_guard<std::mutex> maintaining(g_maintaining);
    const std::uint32_t self = Platform::GetCurrentThreadId();
    g_records.TakeValuesOfEndedThreads([self](void* record) { FreeRecord(self, record); });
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
    return FindRecord() != nullptr;
}

bool CASThreadRecords::KeepForCallingThread()
{
    return FindOrTakeRecord() != nullptr;
}

void CASThreadRecords::GiveBackForCallingThread()
{
    void* record = FindRecord();
    // A record is the same for every thread once no call of the library runs on it: an outer
    // call of this thread still holds it.
    if (record == nullptr || AngelScript::asGetActiveContext() != nullptr)
        return;
    if (PutInEmptySlot(record)) {
        g_records.Set(nullptr);
        return;
    }
    // Kept, as many are put aside already: stored again with what the call wrote in it, for the
    // refill that frees it once the thread ended.
    g_records.Set(record);
}

} // namespace Zorvik::AngelScriptEngine

// The library's thread-specific calls, pointed here by the build. The library makes one key,
// so the key itself tells nothing.
extern "C" void* ZorvikASGetThreadRecord(pthread_key_t)
{
    using namespace Zorvik::AngelScriptEngine;
    if (g_maintainer.load(std::memory_order_acquire) == Platform::GetCurrentThreadId())
        return g_maintained;
    return FindRecord();
}

extern "C" int ZorvikASSetThreadRecord(pthread_key_t, const void* value)
{
    using namespace Zorvik::AngelScriptEngine;
    void* record = const_cast<void*>(value);
    if (g_maintainer.load(std::memory_order_acquire) == Platform::GetCurrentThreadId()) {
        g_made = record;
        return 0;
    }
    // A null record: the library freed the thread's own, and its slot is given back.
    if (g_records.Set(record))
        return 0;
    // No slot for the thread: its next call has the library make another, and this one, which
    // the call may still use, goes at the unload.
    PutStray(record);
    return EAGAIN;
}
