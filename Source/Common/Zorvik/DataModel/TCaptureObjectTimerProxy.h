#pragma once

#include "Zorvik/DataModel/TConstCaptureObjectTimerProxy.h"

namespace Zorvik::DataModel {

// The timer proxy of a writable capture object: values and gestures written through the
// proxy reach the target at once, and the proxy's listeners hear of them at once, on the
// caller's thread.
template <class IInfo>
class TCaptureObjectTimerProxy
    : public virtual TICaptureObjectTimerProxy<TIConstCaptureObject<typename TCaptureKind<IInfo>::Value, IInfo>,
                                               TICaptureObject<typename TCaptureKind<IInfo>::Value, IInfo>>,
      public TConstCaptureObjectTimerProxy<IInfo> {
    using Base = TConstCaptureObjectTimerProxy<IInfo>;

public:
    using Value = typename Base::Value;
    using ITarget = TICaptureObject<Value, IInfo>;

    TCaptureObjectTimerProxy(ITarget* target, System::ITimerProvider* timers, Core::ILock* targetLock = nullptr)
        : Base(target, timers, targetLock), m_writableTarget(target)
    {
    }

    // Notifies the proxy's listeners on every call, changed or not; the next tick does not
    // report this write again.
    void SetValue(Value value) override
    {
        m_writableTarget->SetValue(value);
        // Cleared before the value is read back, so a change made by another thread in
        // between stays pending for the next tick.
        this->ClearValuePending();
        this->RefreshCache();
        this->NotifyValueChanged();
    }

    void BeginCapture() override
    {
        const bool was = this->ExchangeCaptured(true);
        m_writableTarget->BeginCapture();
        if (!was)
            this->NotifyBeginCapture();
    }

    void EndCapture() override
    {
        const bool was = this->ExchangeCaptured(false);
        m_writableTarget->EndCapture();
        if (was)
            this->NotifyEndCapture();
    }

private:
    ITarget* m_writableTarget;
};

} // namespace Zorvik::DataModel
