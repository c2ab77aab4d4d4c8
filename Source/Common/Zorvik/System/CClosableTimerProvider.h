#pragma once

#include "Zorvik/System/ITimerProvider.h"

#include <unordered_set>

namespace Zorvik::System {

// Passes timers on to another provider until it is closed. Closing takes every timer it passed
// on off that provider at once, so a group of objects that cannot be destroyed yet stops
// ticking; later timers are refused, and a timer removed with destroy is still deleted. No lock:
// used on the thread of the provider.
class CClosableTimerProvider : public virtual ITimerProvider {
public:
    // The provider is not owned and outlives this one.
    explicit CClosableTimerProvider(ITimerProvider& provider) : m_provider(provider) {}
    CClosableTimerProvider(const CClosableTimerProvider&) = delete;
    CClosableTimerProvider& operator=(const CClosableTimerProvider&) = delete;
    // Closes.
    ~CClosableTimerProvider() override { Close(); }

    bool AddTimer(std::int32_t periodMilliseconds, Core::ICommand* command) override;
    bool AddPollingTimer(std::int32_t periodMilliseconds, Core::ICommand* command) override;
    void RemoveTimer(Core::ICommand* command, bool destroy) override;
    std::int64_t GetMilliseconds() const override { return m_provider.GetMilliseconds(); }

    void Close();

private:
    template <typename TAdd>
    bool Pass(Core::ICommand* command, TAdd&& add);

    ITimerProvider& m_provider;
    std::unordered_set<Core::ICommand*> m_timers;
    bool m_closed = false;
};

} // namespace Zorvik::System
