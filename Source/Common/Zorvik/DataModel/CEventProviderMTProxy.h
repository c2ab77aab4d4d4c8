#pragma once

#include "Zorvik/Core/IEventProvider.h"
#include "Zorvik/Core/TCommand.h"
#include "Zorvik/System/CMTEventProvider.h"
#include "Zorvik/System/IThreadInvoker.h"
#include "Zorvik/System/TLiveTarget.h"

#include <atomic>
#include <memory>

namespace Zorvik::DataModel {

// Carries the notifications of a source that lives on one thread to listeners on another: it is
// connected to the source, on the source's thread, from construction to destruction, and queues
// each notification to the listeners' thread (or notifies at once when it has no notification
// invoker or already runs there). Notifications that come while one still waits on the listeners'
// thread are merged into it, so that thread's work does not grow with the rate of the source.
// Neither side takes the other's locks. Notifications still queued when the proxy dies are dropped.
class CEventProviderMTProxy : public System::CMTEventProvider {
public:
    CEventProviderMTProxy(Core::IEventProvider* source, System::IThreadInvoker* notificationInvoker,
                          System::IThreadInvoker* sourceInvoker);
    ~CEventProviderMTProxy() override;

private:
    bool Forward();
    bool ConnectToSource();
    bool DisconnectFromSource();

    System::IThreadInvoker* m_sourceInvoker;
    System::IThreadInvoker* m_notificationInvoker;
    Core::IEventProvider* m_source;
    Core::TCommand<CEventProviderMTProxy> m_forward;
    std::shared_ptr<System::TLiveTarget<CEventProviderMTProxy>> m_alive;
    std::atomic<bool> m_notifyPosted {false};
};

} // namespace Zorvik::DataModel
