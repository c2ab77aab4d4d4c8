#pragma once

#include "Zorvik/Core/CAutoLock.h"
#include "Zorvik/Core/CEventProvider.h"
#include "Zorvik/Core/TCommand.h"
#include "Zorvik/DataModel/TIConstCaptureObject.h"
#include "Zorvik/DataModel/TIConstCaptureObjectProxy.h"
#include "Zorvik/DataModel/TValueHolder.h"
#include "Zorvik/System/CCriticalSection.h"
#include "Zorvik/System/IThreadInvoker.h"
#include "Zorvik/System/TLiveTarget.h"

#include <atomic>
#include <memory>

namespace Zorvik::DataModel {

// Stands on the user thread for a capture object (the target) that belongs to another thread.
// Reads are answered from a local copy of the value, the description (a CInfo) and the capture
// state. The target's events only mark the copy dirty and post an update to the notification
// invoker (the user thread), so the target's thread never waits for the user thread. At most one
// update and one capture-state command of a proxy wait there at a time, whatever the number of
// changes: they read the latest state when they run. The copy
// is refreshed on the next read, on the target's thread through the target invoker, for which
// the reader waits. Without a notification invoker nothing is posted and reads discover the
// changes themselves. The target and the target invoker must outlive the proxy. Updates still
// queued when the proxy dies are dropped.
template <class IInfo, class CInfo>
class TConstCaptureObjectMTProxy
    : public virtual TIConstCaptureObjectProxy<TIConstCaptureObject<typename TCaptureKind<IInfo>::Value, IInfo>> {
public:
    using Value = typename TCaptureKind<IInfo>::Value;
    using IConstTarget = TIConstCaptureObject<Value, IInfo>;

    // Returns connected, its copy holding the target's current value, description and state.
    TConstCaptureObjectMTProxy(IConstTarget* target, System::IThreadInvoker* notificationInvoker,
                               System::IThreadInvoker* targetInvoker)
        : m_notificationInvoker(notificationInvoker),
          m_targetInvoker(targetInvoker),
          m_target(target),
          m_copyValue(this, &TConstCaptureObjectMTProxy::CopyValueFromTarget),
          m_copyInfo(this, &TConstCaptureObjectMTProxy::CopyInfoFromTarget),
          m_alive(std::make_shared<System::TLiveTarget<TConstCaptureObjectMTProxy>>(this))
    {
        RunOnTarget(&TConstCaptureObjectMTProxy::ConnectToTarget);
        if (m_captured)
            m_beginCapture.Notify();
    }

    TConstCaptureObjectMTProxy(const TConstCaptureObjectMTProxy&) = delete;
    TConstCaptureObjectMTProxy& operator=(const TConstCaptureObjectMTProxy&) = delete;

    ~TConstCaptureObjectMTProxy() override
    {
        RunOnTarget(&TConstCaptureObjectMTProxy::DisconnectFromTarget);
        m_alive->Revoke();
    }

    // Reads refresh the local copy, so the const operations work on the proxy itself.
    Value GetValue() const override { return Self().ReadValue(); }

    const IInfo& GetInfo() const override { return Self().GetInfo(); }
    IInfo& GetInfo() override
    {
        if (m_notificationInvoker == nullptr)
            RefreshInfoIfDirty();
        return m_info;
    }

    bool IsCaptured() const override
    {
        if (m_notificationInvoker == nullptr)
            Self().SyncCaptureState();
        return m_captured;
    }

    Core::IEventProvider* GetValueChangedEvent() override { return &m_valueChanged; }
    Core::IEventProvider* GetBeginCaptureEvent() override { return &m_beginCapture; }
    Core::IEventProvider* GetEndCaptureEvent() override { return &m_endCapture; }

    void UpdateValue() override
    {
        const Core::CAutoLock guard(m_lock);
        if (!m_updateEnabled)
            return;
        if (m_valueDirty)
            m_valueChanged.Notify();
        if (m_infoDirty) {
            RefreshInfoIfDirty();
            InfoEvent().Notify();
        }
    }

    void EnableUpdate(bool enable) override
    {
        const Core::CAutoLock guard(m_lock);
        m_updateEnabled = enable;
    }

protected:
    // Runs a step of this proxy on the target's thread and waits for it.
    template <class Derived>
    void RunOnTarget(void (Derived::*step)())
    {
        Core::TCommand<Derived, void> command(static_cast<Derived*>(this), step);
        m_targetInvoker->InvokeSync(&command, false);
    }

    void RefreshValueIfDirty()
    {
        if (!m_valueDirty)
            return;
        const Core::CAutoLock guard(m_lock);
        if (m_updateEnabled)
            m_targetInvoker->InvokeSync(&m_copyValue, false);
    }

    // On the target's thread. The mark is cleared first: a change that comes in meanwhile
    // marks the copy again instead of getting lost.
    void CopyValueFromTarget()
    {
        m_valueDirty = false;
        m_value.SetValue(m_target->GetValue());
    }

    Core::CEventProvider m_valueChanged;
    Core::CEventProvider m_beginCapture;
    Core::CEventProvider m_endCapture;
    std::atomic<System::IThreadInvoker*> m_notificationInvoker;
    System::IThreadInvoker* m_targetInvoker;
    TValueHolder<IInfo> m_value;
    std::atomic<bool> m_valueDirty = true;
    std::atomic<bool> m_captured = false;
    // Set while this proxy writes the target: the target's own change report then posts nothing.
    std::atomic<bool> m_writingTarget = false;

private:
    using Proxy = TConstCaptureObjectMTProxy;
    using Listener = Core::TCommand<TConstCaptureObjectMTProxy, void>;

    TConstCaptureObjectMTProxy& Self() const { return const_cast<TConstCaptureObjectMTProxy&>(*this); }

    Value ReadValue()
    {
        if (m_notificationInvoker == nullptr)
            UpdateValue();
        RefreshValueIfDirty();
        return m_value.GetValue();
    }

    void RefreshInfoIfDirty()
    {
        if (!m_infoDirty)
            return;
        const Core::CAutoLock guard(m_lock);
        if (m_updateEnabled)
            m_targetInvoker->InvokeSync(&m_copyInfo, false);
    }

    // The change event of the local description, which users reach through GetInfo.
    Core::CEventProvider& InfoEvent() { return dynamic_cast<Core::CEventProvider&>(*m_info.GetChangedEvent()); }

    Core::ICommand* ConnectListener(Core::IEventProvider* event, void (Proxy::*step)())
    {
        auto* listener = new Listener(this, step);
        event->AddListener(listener);
        return listener;
    }

    void ConnectToTarget()
    {
        m_beginListener = ConnectListener(m_target->GetBeginCaptureEvent(), &Proxy::OnTargetBeginCapture);
        m_endListener = ConnectListener(m_target->GetEndCaptureEvent(), &Proxy::OnTargetEndCapture);
        m_valueListener = ConnectListener(m_target->GetValueChangedEvent(), &Proxy::OnTargetValueChanged);
        m_infoListener = ConnectListener(m_target->GetInfo().GetChangedEvent(), &Proxy::OnTargetInfoChanged);
        CopyValueFromTarget();
        CopyInfoFromTarget();
        m_captured = m_target->IsCaptured();
        m_targetCaptured = m_target->IsCaptured();
    }

    void DisconnectFromTarget()
    {
        m_target->GetBeginCaptureEvent()->DisconnectListener(m_beginListener, true);
        m_target->GetEndCaptureEvent()->DisconnectListener(m_endListener, true);
        m_target->GetValueChangedEvent()->DisconnectListener(m_valueListener, true);
        m_target->GetInfo().GetChangedEvent()->DisconnectListener(m_infoListener, true);
    }

    // On the target's thread. The copy shares the target's metadata; the notifications of
    // the copy itself are dropped, UpdateValue reports the change once.
    void CopyInfoFromTarget()
    {
        m_infoDirty = false;
        InfoEvent().SetEnabled(false);
        const IInfo& source = m_target->GetInfo();
        m_info.CopyFrom(source);
        m_info.AttachMetadata(source.GetMetadata(), 0);
        InfoEvent().SetEnabled(true);
    }

    // The target's listeners run on whatever thread changes the target: they only mark and post.
    void OnTargetValueChanged()
    {
        m_valueDirty = true;
        if (!m_writingTarget)
            Post(&Proxy::UpdateValue, m_updatePosted);
    }

    void OnTargetInfoChanged()
    {
        m_infoDirty = true;
        Post(&Proxy::UpdateValue, m_updatePosted);
    }

    // The target's state is stored before the proxy's is read, and SyncCaptureState stores the
    // proxy's before it reads the target's again: of a change and a sync that cross, one side
    // always sees the other, so the change is either applied or posted anew.
    void OnTargetBeginCapture()
    {
        m_targetCaptured = true;
        if (!m_captured)
            Post(&Proxy::SyncCaptureState, m_capturePosted);
    }

    void OnTargetEndCapture()
    {
        m_targetCaptured = false;
        if (m_captured)
            Post(&Proxy::SyncCaptureState, m_capturePosted);
    }

    void Post(void (Proxy::*step)(), std::atomic<bool>& posted)
    {
        System::IThreadInvoker* invoker = m_notificationInvoker;
        if (invoker != nullptr)
            System::PostUnlessPending<Proxy>(*invoker, m_alive, posted, [step](Proxy& proxy) { (proxy.*step)(); });
    }

    // Until the state read is the one stored: a change that lands after the read and before the
    // store saw the old stored state and posted nothing.
    void SyncCaptureState()
    {
        for (bool captured = m_targetCaptured; captured != m_captured; captured = m_targetCaptured) {
            m_captured = captured;
            if (captured)
                m_beginCapture.Notify();
            else
                m_endCapture.Notify();
        }
    }

    CInfo m_info;
    std::atomic<bool> m_infoDirty = true;
    std::atomic<bool> m_targetCaptured = false;
    // An update or capture-state command waits on the user thread.
    std::atomic<bool> m_updatePosted = false;
    std::atomic<bool> m_capturePosted = false;
    IConstTarget* m_target;
    Core::ICommand* m_valueListener = nullptr;
    Core::ICommand* m_beginListener = nullptr;
    Core::ICommand* m_endListener = nullptr;
    Core::ICommand* m_infoListener = nullptr;
    Listener m_copyValue;
    Listener m_copyInfo;
    bool m_updateEnabled = true;
    System::CCriticalSection m_lock;
    std::shared_ptr<System::TLiveTarget<TConstCaptureObjectMTProxy>> m_alive;
};

} // namespace Zorvik::DataModel
