#pragma once

#include "Platform/System/Threads.h"

#include <array>
#include <atomic>
#include <cstdint>

namespace Platform {

// Where TThreadValues learns the calling thread's kernel identifier and whether a thread with an
// identifier runs; tests give their own.
struct CKernelThreadIds {
    static std::uint32_t GetCurrentThreadId() { return Platform::GetCurrentThreadId(); }
    static bool IsThreadRunning(std::uint32_t id) { return Platform::IsThreadRunning(id); }
};

// A small value for each thread that has one other than the default, as a thread-local variable
// would hold it, but in a fixed table found by the thread's kernel identifier: in a module loaded
// with dlopen a thread-local variable is storage the C library allocates at a thread's first
// touch, and a host's audio thread must not allocate. A thread's first look allocates nothing and
// makes no system call, and setting the default frees its slot. A thread whose few slots are all
// taken by others keeps the default (Set says false).
//
// The kernel gives an ended thread's identifier to a new thread once it has handed out every
// other one: the value of a thread that ended holding one stays until it is taken
// (TakeValuesOfEndedThreads), which its owners do off the audio path while the host runs. A
// slot whose owner was seen ended is marked while it is emptied: a new thread with that
// identifier meanwhile sees the default and claims no slot (Set says false), so it never owns
// two, and the value is taken only when no thread with that identifier runs once marked.
template <typename T, std::uint32_t kSlots, class TIds = CKernelThreadIds>
class TThreadValues {
    static_assert((kSlots & (kSlots - 1)) == 0, "a power of 2");

public:
    explicit TThreadValues(T defaultValue) : m_default(defaultValue) {}
    TThreadValues(const TThreadValues&) = delete;
    TThreadValues& operator=(const TThreadValues&) = delete;

    T Get() const
    {
        const SSlot* slot = FindSlot(TIds::GetCurrentThreadId());
        return slot != nullptr ? slot->value.load(std::memory_order_relaxed) : m_default;
    }

    bool Set(T value)
    {
        const std::uint32_t id = TIds::GetCurrentThreadId();
        // Only the owner reads or writes its value once it has claimed the slot. The value is
        // stored with what the thread did before, for whoever takes it once the thread ended.
        if (SSlot* slot = FindSlot(id)) {
            if (value == m_default)
                slot->owner.store(0, std::memory_order_release);
            else
                slot->value.store(value, std::memory_order_release);
            return true;
        }
        if (value == m_default)
            return true;
        for (std::uint32_t step = 0; step < kWindow; ++step) {
            SSlot& slot = SlotAt(id, step);
            std::uint32_t empty = 0;
            if (!slot.owner.compare_exchange_strong(empty, id, std::memory_order_acq_rel, std::memory_order_relaxed))
                continue;
            // A slot of an ended thread with this identifier, being emptied or handed back
            // meanwhile: the thread claims none until it is gone, never two.
            if (HoldsOtherSlot(id, slot)) {
                slot.owner.store(0, std::memory_order_release);
                return false;
            }
            slot.value.store(value, std::memory_order_release);
            return true;
        }
        return false;
    }

    // The values of threads that ended, each handed to take once, their slots given back. A
    // system call for each thread holding a value: never on an audio thread.
    template <typename F>
    void TakeValuesOfEndedThreads(F take)
    {
        for (SSlot& slot : m_slots) {
            std::uint32_t owner = slot.owner.load(std::memory_order_acquire);
            if (owner == 0 || (owner & kMarked) != 0 || TIds::IsThreadRunning(owner) ||
                !slot.owner.compare_exchange_strong(owner, owner | kMarked, std::memory_order_acquire,
                                                    std::memory_order_relaxed))
                continue;
            // A thread given the identifier between the two looks may have found the slot before
            // it was marked: it keeps it, and it has no other (none is claimed while marked).
            if (TIds::IsThreadRunning(owner)) {
                slot.owner.store(owner, std::memory_order_release);
                continue;
            }
            TakeAndEmpty(slot, take);
        }
    }

    // Every value, each handed to take once, every slot given back: once no thread looks at its
    // own any more.
    template <typename F>
    void TakeAllValues(F take)
    {
        for (SSlot& slot : m_slots) {
            std::uint32_t owner = slot.owner.load(std::memory_order_acquire);
            if (owner == 0 || (owner & kMarked) != 0 ||
                !slot.owner.compare_exchange_strong(owner, owner | kMarked, std::memory_order_acquire,
                                                    std::memory_order_relaxed))
                continue;
            TakeAndEmpty(slot, take);
        }
    }

private:
    // Set in the owner of a slot being emptied; kernel identifiers stay below 2^22.
    static constexpr std::uint32_t kMarked = 0x80000000u;

    struct SSlot {
        std::atomic<std::uint32_t> owner {0};
        std::atomic<T> value {};
    };
    static constexpr std::uint32_t kWindow = kSlots < 16 ? kSlots : 16;

    template <typename F>
    static void TakeAndEmpty(SSlot& slot, F& take)
    {
        const T value = slot.value.load(std::memory_order_acquire);
        slot.owner.store(0, std::memory_order_release);
        take(value);
    }

    SSlot& SlotAt(std::uint32_t id, std::uint32_t step) const
    {
        return m_slots[(id * 2654435761u + step) & (kSlots - 1)];
    }
    SSlot* FindSlot(std::uint32_t id) const
    {
        for (std::uint32_t step = 0; step < kWindow; ++step) {
            SSlot& slot = SlotAt(id, step);
            if (slot.owner.load(std::memory_order_acquire) == id)
                return &slot;
        }
        return nullptr;
    }
    bool HoldsOtherSlot(std::uint32_t id, const SSlot& claimed) const
    {
        for (std::uint32_t step = 0; step < kWindow; ++step) {
            const SSlot& slot = SlotAt(id, step);
            const std::uint32_t owner = slot.owner.load(std::memory_order_acquire);
            if (&slot != &claimed && (owner & ~kMarked) == id)
                return true;
        }
        return false;
    }

    const T m_default;
    mutable std::array<SSlot, kSlots> m_slots {};
};

} // namespace Platform
