/*
 * Forwards to a recursive mutex, so each successful taking needs its own Unlock.
 */
#include "Zorvik/System/CCriticalSection.h"

namespace Zorvik::System {

void CCriticalSection::Lock()
{
    m_mutex.lock();
}

void CCriticalSection::Unlock()
{
    m_mutex.unlock();
}

bool CCriticalSection::TryLock()
{
    return m_mutex.try_lock();
}

} // namespace Zorvik::System
