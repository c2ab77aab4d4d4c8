#pragma once

#include "Zorvik/Core/CEventProvider.h"
#include "Zorvik/Core/ICommand.h"
#include "Zorvik/Core/IEnable.h"
#include "Zorvik/Core/IRefreshTime.h"

namespace Zorvik::System {
class ITimerProvider;
}

namespace Zorvik::AppEngine {

// A periodic event of a skin model: while enabled it is a timer of the model's provider and
// notifies its elapsed event at every tick. Stopped at first, with a period of 0 ms.
class CAppEngineTimer : public virtual Core::IRefreshTime, public virtual Core::IEnable, public virtual Core::ICommand {
public:
    // The provider is not owned and outlives the timer.
    explicit CAppEngineTimer(System::ITimerProvider* provider);
    CAppEngineTimer(const CAppEngineTimer&) = delete;
    CAppEngineTimer& operator=(const CAppEngineTimer&) = delete;
    // Stops a running timer without telling anyone.
    ~CAppEngineTimer() override;

    virtual Core::IEventProvider* GetElapsedEvent() { return &m_elapsed; }

    // A new period re-registers a running timer; the same one changes nothing.
    void SetRefreshTime(int milliseconds) override;
    int GetRefreshTime() const override { return m_period; }

    bool IsEnabled() const override { return m_running; }
    Core::IEventProvider* GetEnableChangedEvent() override { return &m_enableChanged; }
    void Enable(bool enable) override;

    // The tick.
    bool Execute() override;

private:
    Core::CEventProvider m_enableChanged;
    Core::CEventProvider m_elapsed;
    System::ITimerProvider* m_provider;
    int m_period = 0;
    bool m_running = false;
};

} // namespace Zorvik::AppEngine
