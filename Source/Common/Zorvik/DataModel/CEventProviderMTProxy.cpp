/*
 * Relays notifications from a source on one thread to listeners on another. The constructor
 * connects m_forward to the source, each source event then runs Forward, and Forward either
 * notifies at once or posts to the listeners' thread. The destructor undoes this in a fixed order:
 * disconnect first, then revoke m_alive, the shared handle through which posted work reaches the
 * proxy.
 */
#include "Zorvik/DataModel/CEventProviderMTProxy.h"

namespace Zorvik::DataModel {

namespace {

// Runs a change on the source's thread; runs it here when the source invoker cannot (a stopped
// loop), so that the proxy never stays connected to a source it outlived.
void RunOnSourceThread(System::IThreadInvoker* invoker, Core::ICommand& change)
{
    if (invoker == nullptr || !invoker->InvokeSync(&change, false))
        change.Execute();
}

} // namespace

CEventProviderMTProxy::CEventProviderMTProxy(Core::IEventProvider* source,
                                             System::IThreadInvoker* notificationInvoker,
                                             System::IThreadInvoker* sourceInvoker)
    : m_sourceInvoker(sourceInvoker),
      m_notificationInvoker(notificationInvoker),
      m_source(source),
      m_forward(this, &CEventProviderMTProxy::Forward),
      m_alive(std::make_shared<System::TLiveTarget<CEventProviderMTProxy>>(this))
{
    // The command lives on this stack frame, so it must have run before RunOnSourceThread returns;
    // posting it instead would leave a dangling pointer.
    Core::TCommand<CEventProviderMTProxy> connect(this, &CEventProviderMTProxy::ConnectToSource);
    RunOnSourceThread(m_sourceInvoker, connect);
}

CEventProviderMTProxy::~CEventProviderMTProxy()
{
    Core::TCommand<CEventProviderMTProxy> disconnect(this, &CEventProviderMTProxy::DisconnectFromSource);
    RunOnSourceThread(m_sourceInvoker, disconnect);
    // Revoked only after the disconnect, so that no later source event can post through a revoked
    // handle.
    m_alive->Revoke();
}

bool CEventProviderMTProxy::ConnectToSource()
{
    if (m_source != nullptr)
        m_source->Connect(&m_forward);
    return true;
}

bool CEventProviderMTProxy::DisconnectFromSource()
{
    if (m_source != nullptr)
        m_source->RemoveListener(&m_forward);
    return true;
}

bool CEventProviderMTProxy::Forward()
{
    if (m_notificationInvoker == nullptr || m_notificationInvoker->IsInvokerThread()) {
        Notify();
        return true;
    }
    return System::PostUnlessPending<CEventProviderMTProxy>(*m_notificationInvoker, m_alive, m_notifyPosted,
                                                            [](CEventProviderMTProxy& proxy) { proxy.Notify(); });
}

} // namespace Zorvik::DataModel
