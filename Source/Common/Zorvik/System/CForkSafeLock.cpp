#include "Zorvik/System/CForkSafeLock.h"

#include "Platform/System/ProcessFork.h"
#include "Platform/System/WaitOnAddress.h"

namespace Zorvik::System {

bool CForkSafeLock::TryTake(std::uint32_t self, std::uint32_t& holder, bool& takenOver)
{
    holder = 0;
    if (m_holder.compare_exchange_strong(holder, self, std::memory_order_acquire, std::memory_order_relaxed)) {
        m_depth = 1;
        return true;
    }
    if (holder == self) {
        ++m_depth;
        return true;
    }
    // Only one thread of the child takes it from the one left in the parent.
    if (!Platform::IsThreadInThisProcess(holder) &&
        m_holder.compare_exchange_strong(holder, self, std::memory_order_acquire, std::memory_order_relaxed)) {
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
    std::uint32_t holder = 0;
    while (!TryTake(self, holder, takenOver)) {
        // Counted before the holder is looked at again: an unlock either sees the sleeper, or
        // comes before the look and the sleep does not begin.
        m_sleepers.fetch_add(1);
        Platform::WaitOnAddress(m_holder, holder, -1);
        m_sleepers.fetch_sub(1);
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
    return TryTake(Platform::GetThreadToken(), holder, takenOver);
}

void CForkSafeLock::Unlock()
{
    if (--m_depth > 0)
        return;
    m_holder.store(0);
    if (m_sleepers.load() != 0)
        Platform::WakeByAddressSingle(m_holder);
}

} // namespace Zorvik::System
