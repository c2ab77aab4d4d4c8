#pragma once

#include "Platform/System/Threads.h"

#include <array>
#include <atomic>
#include <cstdint>

namespace Platform {

// A small value for each thread that has one other than the default, as a thread-local variable
// would hold it, but in a fixed table found by the thread's kernel identifier: in a module loaded
// with dlopen a thread-local variable is storage the C library allocates at a thread's first
// touch, and a host's audio thread must not allocate. A thread's first look allocates nothing and
// makes no system call, and setting the default frees its slot. A thread whose few slots are all
// taken by others keeps the default (Set says false). The value of a thread that ended holding
// one stays until it is taken (TakeValuesOfEndedThreads), else the next thread given the same
// identifier finds it.
template <typename T, std::uint32_t kSlots>
class TThreadValues {
    static_assert((kSlots & (kSlots - 1)) == 0, "a power of 2");

public:
    explicit TThreadValues(T defaultValue) : m_default(defaultValue) {}
    TThreadValues(const TThreadValues&) = delete;
    TThreadValues& operator=(const TThreadValues&) = delete;

    T Get() const
    {
        const SSlot* slot = FindSlot(GetCurrentThreadId());
        return slot != nullptr ? slot->value.load(std::memory_order_relaxed) : m_default;
    }

    bool Set(T value)
    {
        const std::uint32_t id = GetCurrentThreadId();
        // Only the owner reads or writes its value once it has claimed the slot.
        if (SSlot* slot = FindSlot(id)) {
            if (value == m_default)
                slot->owner.store(0, std::memory_order_release);
            else
                slot->value.store(value, std::memory_order_relaxed);
            return true;
        }
        if (value == m_default)
            return true;
        for (std::uint32_t step = 0; step < kWindow; ++step) {
            SSlot& slot = SlotAt(id, step);
            std::uint32_t empty = 0;
            if (slot.owner.compare_exchange_strong(empty, id, std::memory_order_acquire, std::memory_order_relaxed)) {
                slot.value.store(value, std::memory_order_relaxed);
                return true;
            }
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
            if (owner == 0 || owner == kBusy || IsThreadRunning(owner) ||
                !slot.owner.compare_exchange_strong(owner, kBusy, std::memory_order_acquire,
                                                    std::memory_order_relaxed))
                continue;
            // A thread given the same identifier meanwhile keeps the slot.
            if (IsThreadRunning(owner)) {
                slot.owner.store(owner, std::memory_order_release);
                continue;
            }
            const T value = slot.value.load(std::memory_order_relaxed);
            slot.owner.store(0, std::memory_order_release);
            take(value);
        }
    }

    // Every value, each handed to take once, every slot given back: once no thread looks at its
    // own any more.
    template <typename F>
    void TakeAllValues(F take)
    {
        for (SSlot& slot : m_slots) {
            std::uint32_t owner = slot.owner.load(std::memory_order_acquire);
            if (owner == 0 || owner == kBusy ||
                !slot.owner.compare_exchange_strong(owner, kBusy, std::memory_order_acquire,
                                                    std::memory_order_relaxed))
                continue;
            const T value = slot.value.load(std::memory_order_relaxed);
            slot.owner.store(0, std::memory_order_release);
            take(value);
        }
    }

private:
    // The owner of a slot being emptied: no thread's.
    static constexpr std::uint32_t kBusy = 0xFFFFFFFFu;

    struct SSlot {
        std::atomic<std::uint32_t> owner {0};
        std::atomic<T> value {};
    };
    static constexpr std::uint32_t kWindow = kSlots < 16 ? kSlots : 16;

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

    const T m_default;
    mutable std::array<SSlot, kSlots> m_slots {};
};

} // namespace Platform
