#pragma once

#include "Zorvik/Core/TCommand.h"
#include "Zorvik/DataModel/CObjectInfo.h"
#include "Zorvik/System/CMTEventProvider.h"
#include "Zorvik/System/IThreadInvoker.h"
#include "Zorvik/System/TLiveTarget.h"

#include <atomic>
#include <memory>

namespace Zorvik::DataModel {

// Stands on the user thread for a description living on another thread: name and comment are
// copied on the source's thread (through the target invoker) when read after a change; the
// metadata is the source's own, shared. A change of the source is announced on the user thread
// through the notification invoker, or at once on the changing thread when there is none; changes
// that come while an announcement still waits on the user thread are announced with it.
// The source and the target invoker must outlive the proxy.
class CConstObjectInfoProxy : public virtual IConstObjectInfo {
public:
    CConstObjectInfoProxy(IConstObjectInfo* source, System::IThreadInvoker* notificationInvoker,
                          System::IThreadInvoker* targetInvoker);
    CConstObjectInfoProxy(const CConstObjectInfoProxy&) = delete;
    CConstObjectInfoProxy& operator=(const CConstObjectInfoProxy&) = delete;
    ~CConstObjectInfoProxy() override;

    const char* GetName() const override;
    const char* GetComment() const override;
    const Runtime::IClonableNamedObjectsFactory* GetMetadata() const override { return m_local.GetMetadata(); }
    Core::IEventProvider* GetChangedEvent() override { return &m_changed; }

private:
    void RefreshIfDirty();
    void RunOnSource(void (CConstObjectInfoProxy::*step)());
    void ConnectAndCopy();
    void RefreshFromSource();
    void DisconnectFromSource();
    void OnSourceChanged();
    void NotifyIfDirty();

    IConstObjectInfo* m_source;
    System::IThreadInvoker* m_targetInvoker;
    CObjectInfo m_local;
    System::IThreadInvoker* m_notificationInvoker;
    System::CMTEventProvider m_changed;
    Core::ICommand* m_sourceListener = nullptr;
    std::atomic<bool> m_dirty = true;
    std::atomic<bool> m_notifyPosted = false;
    Core::TCommand<CConstObjectInfoProxy, void> m_refresh;
    std::shared_ptr<System::TLiveTarget<CConstObjectInfoProxy>> m_alive;
};

} // namespace Zorvik::DataModel
