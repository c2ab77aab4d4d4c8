#pragma once

#include "Zorvik/Core/IEventProvider.h"
#include "Zorvik/Core/TListenerList.h"

namespace Zorvik::Core {

// The event provider of one thread. Listeners run in the order they were added; a listener
// that is already running (re-entrance) is skipped, and a nested notification ends the
// notification it interrupted. Listeners may add, remove and destroy listeners, themselves
// included, while a notification runs.
class CEventProvider : public virtual IEventProvider, public virtual INotify {
public:
    CEventProvider() = default;
    CEventProvider(const CEventProvider&) = delete;
    CEventProvider& operator=(const CEventProvider&) = delete;
    ~CEventProvider() override = default;

    void Connect(ICommand* command) override;
    void AddListener(ICommand* command) override;
    void RemoveListener(ICommand* command) override;
    void DisconnectListener(ICommand*& command, bool destroy) override;
    void Notify() override;

    // Disabled, notifications are only counted; enabling drops the count without delivering.
    virtual void SetEnabled(bool enabled);
    bool IsEnabled() const { return m_enabled; }
    int GetPendingCount() const { return m_pendingCount; }

private:
    TListenerList<ICommand> m_listeners;
    int m_pendingCount = 0;
    bool m_enabled = true;
};

} // namespace Zorvik::Core
