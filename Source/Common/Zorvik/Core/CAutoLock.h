#pragma once

#include "Zorvik/Core/ILock.h"

namespace Zorvik::Core {

// Holds a lock for one scope; the lock is not owned. A null lock guards nothing.
class CAutoLock {
public:
    explicit CAutoLock(ILock* lock);
    explicit CAutoLock(ILock& lock) : CAutoLock(&lock) {}
    CAutoLock(const CAutoLock&) = delete;
    CAutoLock& operator=(const CAutoLock&) = delete;
    virtual ~CAutoLock();

private:
    ILock* m_lock;
};

} // namespace Zorvik::Core
