#pragma once

#include "Zorvik/Core/ILock.h"
#include "Zorvik/System/CChangeFlag.h"
#include "Zorvik/System/CForkSafeLock.h"

namespace Zorvik::Audio::Plugin {

// The input-objects lock as the input factories share it. A factory holds it to publish a new
// value (and for little else), so every release through this lock marks the input objects as
// possibly changed: the audio thread looks at them, under the lock itself, only after such a
// release, instead of taking the lock at every block. A child of a fork takes it from a thread
// that stayed in the parent (System::CForkSafeLock).
class CInputObjectsLock : public virtual Core::ILock {
public:
    void Lock() override { m_lock.Lock(); }
    void Unlock() override
    {
        m_changed.Raise();
        m_lock.Unlock();
    }

    // True, once, when the lock was released through this object since the last call.
    bool TakeChanged() { return m_changed.Take(); }
    // Whether TakeChanged would answer true, without taking it.
    bool IsChanged() const { return m_changed.IsRaised(); }
    // The lock itself, for the audio side's look: holding it marks nothing.
    System::CForkSafeLock& GetLock() { return m_lock; }

private:
    System::CForkSafeLock m_lock;
    System::CChangeFlag m_changed;
};

} // namespace Zorvik::Audio::Plugin
