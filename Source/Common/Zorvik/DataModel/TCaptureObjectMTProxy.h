#pragma once

#include "Zorvik/DataModel/TConstCaptureObjectMTProxy.h"

namespace Zorvik::DataModel {

// The writable proxy: writes and edit gestures run on the target's thread and the caller waits
// for them; the proxy's own events report them on the caller's thread once the target has them.
template <class IInfo, class CInfo>
class TCaptureObjectMTProxy
    : public TConstCaptureObjectMTProxy<IInfo, CInfo>,
      public virtual TICaptureObjectProxy<TIConstCaptureObject<typename TCaptureKind<IInfo>::Value, IInfo>,
                                          TICaptureObject<typename TCaptureKind<IInfo>::Value, IInfo>> {
    using Base = TConstCaptureObjectMTProxy<IInfo, CInfo>;

public:
    using Value = typename Base::Value;
    using ITarget = TICaptureObject<Value, IInfo>;

    TCaptureObjectMTProxy(ITarget* target, System::IThreadInvoker* notificationInvoker,
                          System::IThreadInvoker* targetInvoker)
        : Base(target, notificationInvoker, targetInvoker),
          m_setValue(this, &TCaptureObjectMTProxy::SetValueOnTarget),
          m_target(target)
    {
    }

    // The target is written even when the value is the one held; listeners hear of a change
    // after the target has it.
    void SetValue(Value value) override
    {
        this->RefreshValueIfDirty();
        const bool changed = !this->m_value.IsEqual(value);
        if (changed)
            this->m_value.SetValue(value);
        this->m_targetInvoker->InvokeSync(&m_setValue, false);
        if (changed)
            this->m_valueChanged.Notify();
    }

    void BeginCapture() override
    {
        const bool wasCaptured = this->m_captured.exchange(true);
        this->RunOnTarget(&TCaptureObjectMTProxy::BeginCaptureOnTarget);
        if (!wasCaptured)
            this->m_beginCapture.Notify();
    }

    void EndCapture() override
    {
        const bool wasCaptured = this->m_captured.exchange(false);
        this->RunOnTarget(&TCaptureObjectMTProxy::EndCaptureOnTarget);
        if (wasCaptured)
            this->m_endCapture.Notify();
    }

private:
    // On the target's thread. The target's own change report posts nothing meanwhile; the copy
    // then takes what the target kept, which may differ (a parameter clamps into its range).
    void SetValueOnTarget()
    {
        this->m_writingTarget = true;
        m_target->SetValue(this->m_value.GetValue());
        this->m_writingTarget = false;
        this->CopyValueFromTarget();
    }

    void BeginCaptureOnTarget() { m_target->BeginCapture(); }
    void EndCaptureOnTarget() { m_target->EndCapture(); }

    Core::TCommand<TCaptureObjectMTProxy, void> m_setValue;
    ITarget* m_target;
};

} // namespace Zorvik::DataModel
