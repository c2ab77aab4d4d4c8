/*
 * Pairs Lock in the constructor with Unlock in the destructor, so early returns release too.
 */
#include "Zorvik/Core/CAutoLock.h"

namespace Zorvik::Core {

CAutoLock::CAutoLock(ILock* lock) : m_lock(lock)
{
    if (m_lock != nullptr)
        m_lock->Lock();
}

CAutoLock::~CAutoLock()
{
    if (m_lock != nullptr)
        m_lock->Unlock();
}

} // namespace Zorvik::Core
