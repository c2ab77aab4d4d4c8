#pragma once

#include "Zorvik/Core/ILock.h"

#include <atomic>
#include <cstdint>

namespace Zorvik::System {

// A re-entrant lock that the child of a fork can always take. A fork copies a lock that one of
// the parent's other threads held as held, and that thread never runs in the child to let it
// go: this lock knows the thread that holds it, and a child that finds it held by a thread that
// stayed in the parent takes it at once. What that thread did under the lock is left as the fork
// found it, perhaps half done: LockTakingOver tells its caller so. Among the threads of one
// process it is an ordinary lock, which sleeps while another thread holds it.
class CForkSafeLock : public virtual Core::ILock {
public:
    CForkSafeLock();
    CForkSafeLock(const CForkSafeLock&) = delete;
    CForkSafeLock& operator=(const CForkSafeLock&) = delete;
    ~CForkSafeLock() override = default;

    void Lock() override;
    void Unlock() override;
    // Takes the lock without waiting; true when taken (always for the thread that holds it).
    bool TryLock();
    // Takes the lock; true when it was taken from a thread of the process this one was forked
    // from.
    bool LockTakingOver();
    // Takes the lock without waiting, as TryLock; takenOver is set when it was taken from a
    // thread of the process this one was forked from.
    bool TryLockTakingOver(bool& takenOver);

    // The standard names, so that std::lock_guard and std::unique_lock hold it.
    void lock() { Lock(); }
    void unlock() { Unlock(); }
    bool try_lock() { return TryLock(); }

private:
    // Takes the lock when it is free, held by the caller or held by a thread of another process,
    // leaving the sleepers' mark set when asked; false with the holder's word otherwise.
    bool TryTake(std::uint32_t self, bool marked, std::uint32_t& holder, bool& takenOver);

    // The holder's thread token (Platform::GetThreadToken), 0 when free, with kSleepersMark set
    // while threads may sleep until it is free. One word, so that the unlock learns whether to
    // wake a sleeper in the exchange that frees the lock, and touches nothing of it after: the
    // thread that takes the lock next may destroy it at once.
    std::atomic<std::uint32_t> m_holder{0};
    // The holder's own.
    std::uint32_t m_depth = 0;
};

} // namespace Zorvik::System
