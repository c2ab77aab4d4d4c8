#pragma once

#include "Zorvik/Core/IEnable.h"
#include "Zorvik/System/CMTEventProvider.h"
#include "Zorvik/System/CMessageLoop.h"
#include "Zorvik/System/CTimerWithThreadSynchronization.h"
#include "Zorvik/System/IThreadInvoker.h"
#include "Zorvik/System/ITimerProvider.h"

namespace Zorvik::System {

// Timers measured on a message loop of their own whose commands run on the target invoker's
// thread (see CTimerWithThreadSynchronization). Enabled, the loop runs; disabled, it stops.
class CThreadedTimer : public virtual ITimerProvider, public virtual Core::IEnable {
public:
    CThreadedTimer(IThreadInvoker* target, bool enabled, const IPerformanceCounter* counter = nullptr);
    CThreadedTimer(const CThreadedTimer&) = delete;
    CThreadedTimer& operator=(const CThreadedTimer&) = delete;
    // Stops its loop before the timers' adapters go.
    ~CThreadedTimer() override;

    bool AddTimer(std::int32_t periodMilliseconds, Core::ICommand* command) override;
    void RemoveTimer(Core::ICommand* command, bool destroy) override;
    std::int64_t GetMilliseconds() const override { return m_loop.GetMilliseconds(); }

    bool IsEnabled() const override;
    Core::IEventProvider* GetEnableChangedEvent() override;
    void Enable(bool enable) override;

private:
    CMessageLoop m_loop;
    CTimerWithThreadSynchronization m_timers;
    bool m_enabled;
    CMTEventProvider m_enableChanged;
};

} // namespace Zorvik::System
