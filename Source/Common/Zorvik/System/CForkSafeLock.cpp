#include "Zorvik/System/CForkSafeLock.h"

#include "Platform/System/ProcessFork.h"
#include "Platform/System/WaitOnAddress.h"

namespace Zorvik::System {

namespace {

// Set in the holder's word by a thread about to sleep until the lock is free. Tokens never
// reach it.
constexpr std::uint32_t kSleepersMark = 0x80000000u;

} // namespace

CForkSafeLock::CForkSafeLock()
{
    Platform::NoteThreadsAcrossForks();
}

bool CForkSafeLock::TryTake(std::uint32_t self, bool marked, std::uint32_t& holder, bool& takenOver)
{
    const std::uint32_t taken = marked ? self | kSleepersMark : self;
    holder = 0;
    if (m_holder.compare_exchange_strong(holder, taken, std::memory_order_acquire, std::memory_order_relaxed)) {
        m_depth = 1;
        return true;
    }
    if ((holder & ~kSleepersMark) == self) {
        ++m_depth;
        return true;
    }
    // Only one thread of the child takes it from the one left in the parent.
    if (!Platform::IsThreadInThisProcess(holder & ~kSleepersMark) &&
        m_holder.compare_exchange_strong(holder, self | (holder & kSleepersMark), std::memory_order_acquire,
                                         std::memory_order_relaxed)) {
        m_depth = 1;
        takenOver = true;
        return true;
    }
    return false;
}

bool CForkSafeLock::LockTakingOver()
{
    const std::uint32_t self = Platform::GetThreadToken();
    bool takenOver = false;
    // A thread woken from its sleep takes the lock marked: others may still sleep, and its
    // unlock wakes one of them.
    bool slept = false;
    std::uint32_t holder = 0;
    while (!TryTake(self, slept, holder, takenOver)) {
        // Freed meanwhile: tried again. Else marked in the word the unlock exchanges: that unlock
        // either sees the mark and wakes a sleeper, or came first, and then the mark is not set
        // and the lock is tried again.
        if (holder == 0
            || ((holder & kSleepersMark) == 0
                && !m_holder.compare_exchange_strong(holder, holder | kSleepersMark, std::memory_order_relaxed)))
            continue;
        Platform::WaitOnAddress(m_holder, holder | kSleepersMark, -1);
        slept = true;
    }
    return takenOver;
}

void CForkSafeLock::Lock()
{
    LockTakingOver();
}

bool CForkSafeLock::TryLock()
{
    bool takenOver = false;
    return TryLockTakingOver(takenOver);
}

bool CForkSafeLock::TryLockTakingOver(bool& takenOver)
{
    std::uint32_t holder = 0;
    return TryTake(Platform::GetThreadToken(), false, holder, takenOver);
}

void CForkSafeLock::Unlock()
{
    if (--m_depth > 0)
        return;
    // The wake needs only the word's address, not the lock.
    if ((m_holder.exchange(0, std::memory_order_release) & kSleepersMark) != 0)
        Platform::WakeByAddressSingle(m_holder);
}

} // namespace Zorvik::System
