/*
 * Keeps a local copy of a description and a mark that says the copy is out of date. Steps that
 * touch the source run through the target invoker while the caller waits; a source change only
 * sets the mark, and the next read of a text does the copying.
 */
#include "Zorvik/DataModel/CConstObjectInfoProxy.h"

namespace Zorvik::DataModel {

CConstObjectInfoProxy::CConstObjectInfoProxy(IConstObjectInfo* source, System::IThreadInvoker* notificationInvoker,
                                             System::IThreadInvoker* targetInvoker)
    : m_source(source),
      m_targetInvoker(targetInvoker),
      m_notificationInvoker(notificationInvoker),
      m_refresh(this, &CConstObjectInfoProxy::RefreshFromSource),
      m_alive(std::make_shared<System::TLiveTarget<CConstObjectInfoProxy>>(this))
{
    RunOnSource(&CConstObjectInfoProxy::ConnectAndCopy);
}

// The order matters: once disconnected, the source can start no new announcement, and revoking the
// live target then turns off one already posted.
CConstObjectInfoProxy::~CConstObjectInfoProxy()
{
    RunOnSource(&CConstObjectInfoProxy::DisconnectFromSource);
    m_alive->Revoke();
}

// Reads refresh the local copy, so the const operations work on the proxy itself.
const char* CConstObjectInfoProxy::GetName() const
{
    const_cast<CConstObjectInfoProxy*>(this)->RefreshIfDirty();
    return m_local.GetName();
}

const char* CConstObjectInfoProxy::GetComment() const
{
    const_cast<CConstObjectInfoProxy*>(this)->RefreshIfDirty();
    return m_local.GetComment();
}

void CConstObjectInfoProxy::RefreshIfDirty()
{
    if (m_dirty)
        m_targetInvoker->InvokeSync(&m_refresh, false);
}

// The command lives on this stack frame, so the call has to be synchronous; a posted one would run
// on a dead object.
void CConstObjectInfoProxy::RunOnSource(void (CConstObjectInfoProxy::*step)())
{
    Core::TCommand<CConstObjectInfoProxy, void> command(this, step);
    m_targetInvoker->InvokeSync(&command, false);
}

void CConstObjectInfoProxy::ConnectAndCopy()
{
    // Listening starts before the copy is taken, so no later change goes unmarked.
    m_sourceListener = new Core::TCommand<CConstObjectInfoProxy, void>(this, &CConstObjectInfoProxy::OnSourceChanged);
    m_source->GetChangedEvent()->AddListener(m_sourceListener);
    RefreshFromSource();
}

// The mark is cleared first: a change that comes in meanwhile marks the copy again.
void CConstObjectInfoProxy::RefreshFromSource()
{
    m_dirty = false;
    m_local.SetTexts(*m_source);
    m_local.AttachMetadata(m_source->GetMetadata(), 0);
}

void CConstObjectInfoProxy::DisconnectFromSource()
{
    m_source->GetChangedEvent()->DisconnectListener(m_sourceListener, true);
}

void CConstObjectInfoProxy::OnSourceChanged()
{
    // Marked before anyone is told, so a listener that reads at once gets the new texts.
    m_dirty = true;
    if (m_notificationInvoker == nullptr) {
        m_changed.Notify();
        return;
    }
    System::PostUnlessPending<CConstObjectInfoProxy>(*m_notificationInvoker, m_alive, m_notifyPosted,
                                                     [](CConstObjectInfoProxy& proxy) { proxy.NotifyIfDirty(); });
}

// A read between the post and this call has already refreshed the copy and cleared the mark; the
// announcement is then dropped.
void CConstObjectInfoProxy::NotifyIfDirty()
{
    if (m_dirty)
        m_changed.Notify();
}

} // namespace Zorvik::DataModel
