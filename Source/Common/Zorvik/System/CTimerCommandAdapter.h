#pragma once

#include "Zorvik/Core/ICommand.h"
#include "Zorvik/Core/IRefreshTime.h"
#include "Zorvik/Core/TOwnership.h"

#include <atomic>

namespace Zorvik::System {

class ITimerProvider;

// Turns any number of requests (Execute) into at most one run of the wrapped command per
// timer period, on the next tick of the timer provider. Requests may come from any thread
// (an event of another thread may be their source); ticks come on the provider's thread, from
// a polling timer that a still stretch lets sleep.
class CTimerCommandAdapter : public virtual Core::ICommand, public virtual Core::IRefreshTime {
public:
    // The provider is not owned; owned 1 makes the adapter destroy the command.
    CTimerCommandAdapter(ITimerProvider* timerProvider, Core::ICommand* command, int owned);
    CTimerCommandAdapter(const CTimerCommandAdapter&) = delete;
    CTimerCommandAdapter& operator=(const CTimerCommandAdapter&) = delete;
    ~CTimerCommandAdapter() override;

    // Requests a run at the next tick.
    bool Execute() override;

    // Registers the tick anew with the new period.
    void SetRefreshTime(int milliseconds) override;
    int GetRefreshTime() const override { return m_period; }

protected:
    // One tick: runs the command once when a request came since the last run. The request
    // is cleared first, so one made by the command itself waits for the next tick.
    virtual void OnTimer();

private:
    void AddTick();
    void RemoveTick();

    std::atomic<bool> m_pending{false};
    ITimerProvider* m_timerProvider;
    Core::TOwnership<Core::ICommand> m_command;
    Core::ICommand* m_tickCommand = nullptr;
    int m_period = 50;
};

} // namespace Zorvik::System
