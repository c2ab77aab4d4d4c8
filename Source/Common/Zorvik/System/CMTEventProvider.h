#pragma once

#include "Zorvik/Core/CEventProvider.h"
#include "Zorvik/System/CCriticalSection.h"

#include <memory>

namespace Zorvik::System {

// An event provider that any thread may use: every operation, a whole notification included,
// runs under the provider's re-entrant lock. Listeners thus run under it: on the notifying
// thread they may change the listeners, other threads wait until the notification is over.
// As with the single-thread provider, a listener may destroy the provider during its own
// notification: the notification holds its own share of the lock, so releasing it afterwards
// never touches the destroyed provider.
class CMTEventProvider : public Core::CEventProvider {
public:
    CMTEventProvider() = default;
    ~CMTEventProvider() override = default;

    void Connect(Core::ICommand* command) override;
    void AddListener(Core::ICommand* command) override;
    void RemoveListener(Core::ICommand* command) override;
    void DisconnectListener(Core::ICommand*& command, bool destroy) override;
    void Notify() override;
    void SetEnabled(bool enabled) override;

private:
    std::shared_ptr<CCriticalSection> m_lock = std::make_shared<CCriticalSection>();
};

} // namespace Zorvik::System
