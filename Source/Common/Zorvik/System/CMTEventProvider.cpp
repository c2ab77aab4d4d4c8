/*
 * Each operation takes the provider's lock, then leaves the work to the single-thread base class,
 * so calls from different threads run one after another.
 */
#include "Zorvik/System/CMTEventProvider.h"

#include "Zorvik/Core/CAutoLock.h"

namespace Zorvik::System {

void CMTEventProvider::Connect(Core::ICommand* command)
{
    Core::CAutoLock guard(*m_lock);
    CEventProvider::Connect(command);
}

void CMTEventProvider::AddListener(Core::ICommand* command)
{
    Core::CAutoLock guard(*m_lock);
    CEventProvider::AddListener(command);
}

void CMTEventProvider::RemoveListener(Core::ICommand* command)
{
    // On another thread this waits for a running Notify to return; a listener calling it gets
    // through at once.
    Core::CAutoLock guard(*m_lock);
    CEventProvider::RemoveListener(command);
}

void CMTEventProvider::DisconnectListener(Core::ICommand*& command, bool destroy)
{
    Core::CAutoLock guard(*m_lock);
    // The caller's pointer goes on by reference, so any change the base makes to it happens under
    // the lock.
    CEventProvider::DisconnectListener(command, destroy);
}

void CMTEventProvider::Notify()
{
    // Declared before the guard, so it outlives it: a listener may destroy this provider.
    const std::shared_ptr<CCriticalSection> lock = m_lock;
    Core::CAutoLock guard(*lock);
    CEventProvider::Notify();
}

void CMTEventProvider::SetEnabled(bool enabled)
{
    Core::CAutoLock guard(*m_lock);
    CEventProvider::SetEnabled(enabled);
}

} // namespace Zorvik::System
