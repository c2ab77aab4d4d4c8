#pragma once

#include "Zorvik/Core/ILock.h"

#include <mutex>

namespace Zorvik::System {

// The lock of every thread-safe object: re-entrant for the thread that holds it.
class CCriticalSection : public virtual Core::ILock {
public:
    CCriticalSection() = default;
    CCriticalSection(const CCriticalSection&) = delete;
    CCriticalSection& operator=(const CCriticalSection&) = delete;
    ~CCriticalSection() override = default;

    void Lock() override;
    void Unlock() override;
    // Takes the lock without waiting; true when taken (always for the thread that holds it).
    bool TryLock();

private:
    std::recursive_mutex m_mutex;
};

} // namespace Zorvik::System
