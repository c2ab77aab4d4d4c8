#pragma once

#include "Zorvik/Core/CEventProvider.h"
#include "Zorvik/Core/ICommand.h"
#include "Zorvik/Core/IEnable.h"
#include "Zorvik/System/ITimerProvider.h"

#include <cstdint>
#include <list>

namespace Zorvik::System {

// Runs many timers from one timer of an underlying provider. Periods are rounded up to a
// multiple of 10 ms (at least 10 ms) and the serializer ticks at their greatest common divisor.
// Its own timer is a polling timer while all of its timers are.
// It is registered with the provider exactly while it is enabled and holds timers; its owner
// disables it (or clears its provider) before destroying it. It takes no lock: its timers are
// added, removed and ticked on the provider's thread.
class CTimerSerializer : public virtual Core::ICommand,
                         public virtual ITimerProvider,
                         public virtual Core::IEnable {
public:
    CTimerSerializer(ITimerProvider* provider, bool enabled);
    CTimerSerializer(const CTimerSerializer&) = delete;
    CTimerSerializer& operator=(const CTimerSerializer&) = delete;
    ~CTimerSerializer() override;

    // One tick of the base period. Timer commands may add and remove timers, their own included.
    bool Execute() override;

    // No duplicate check: a command added twice has two entries.
    bool AddTimer(std::int32_t periodMilliseconds, Core::ICommand* command) override;
    bool AddPollingTimer(std::int32_t periodMilliseconds, Core::ICommand* command) override;
    // Removes the first entry of the command.
    void RemoveTimer(Core::ICommand* command, bool destroy) override;
    std::int64_t GetMilliseconds() const override
    {
        return m_provider != nullptr ? m_provider->GetMilliseconds() : ITimerProvider::GetMilliseconds();
    }

    bool IsEnabled() const override;
    Core::IEventProvider* GetEnableChangedEvent() override;
    void Enable(bool enable) override;

    // Moves the registration to another provider (null: none).
    void SetTimerProvider(ITimerProvider* provider);
    // Starts every timer's period again from now.
    void ResetTimers();
    // The tick period in milliseconds; -1 without timers.
    std::int32_t GetBasePeriod() const { return m_basePeriod; }

    // The period a timer really gets: rounded up to a multiple of 10 ms, at least 10 ms.
    static std::int32_t RoundPeriod(std::int32_t periodMilliseconds);

private:
    struct CEntry {
        Core::ICommand* command;
        std::int32_t elapsed;
        std::int32_t period;
        bool polling;
    };

    bool Add(std::int32_t periodMilliseconds, Core::ICommand* command, bool polling);
    void ChangeBasePeriod(std::int32_t basePeriod);
    bool AreAllPolling() const;
    // Registers with the provider as a polling timer or a plain one, as the timers are.
    void Register();

    std::list<CEntry> m_timers;
    std::list<CEntry>::iterator m_cursor; // the entry the running tick visits next
    std::int32_t m_basePeriod = -1;
    bool m_registeredPolling = false;
    ITimerProvider* m_provider;
    bool m_enabled;
    Core::CEventProvider m_enableChanged;
};

} // namespace Zorvik::System
