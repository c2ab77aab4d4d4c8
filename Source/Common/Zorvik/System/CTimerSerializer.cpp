#include "Zorvik/System/CTimerSerializer.h"

#include <algorithm>
#include <numeric>

namespace Zorvik::System {

CTimerSerializer::CTimerSerializer(ITimerProvider* provider, bool enabled)
    : m_cursor(m_timers.end()), m_provider(provider), m_enabled(enabled)
{
}

CTimerSerializer::~CTimerSerializer() = default;

std::int32_t CTimerSerializer::RoundPeriod(std::int32_t periodMilliseconds)
{
    constexpr std::int64_t largest = INT32_MAX / 10 * 10;
    const std::int64_t rounded = (std::max<std::int64_t>(periodMilliseconds, 10) + 9) / 10 * 10;
    return static_cast<std::int32_t>(std::min(rounded, largest));
}

bool CTimerSerializer::Execute()
{
    const std::int32_t base = m_basePeriod;
    m_cursor = m_timers.begin();
    while (m_cursor != m_timers.end()) {
        CEntry& entry = *m_cursor;
        ++m_cursor;
        entry.elapsed += base;
        if (entry.elapsed >= entry.period) {
            entry.elapsed = 0;
            // The entry may be gone once its command returns: it is not touched afterwards.
            entry.command->Execute();
        }
    }
    return true;
}

bool CTimerSerializer::AddTimer(std::int32_t periodMilliseconds, Core::ICommand* command)
{
    return Add(periodMilliseconds, command, false);
}

bool CTimerSerializer::AddPollingTimer(std::int32_t periodMilliseconds, Core::ICommand* command)
{
    return Add(periodMilliseconds, command, true);
}

bool CTimerSerializer::Add(std::int32_t periodMilliseconds, Core::ICommand* command, bool polling)
{
    if (command == nullptr)
        return false;
    const std::int32_t period = RoundPeriod(periodMilliseconds);
    m_timers.push_back(CEntry {command, 0, period, polling});
    const std::int32_t base = m_basePeriod == -1 ? period : std::gcd(m_basePeriod, period);
    ChangeBasePeriod(base == 0 ? 10 : base);
    return true;
}

void CTimerSerializer::RemoveTimer(Core::ICommand* command, bool destroy)
{
    if (command == nullptr)
        return;
    const auto found = std::find_if(m_timers.begin(), m_timers.end(),
                                    [command](const CEntry& entry) { return entry.command == command; });
    if (found != m_timers.end()) {
        if (m_cursor == found)
            ++m_cursor;
        m_timers.erase(found);
    }
    if (destroy)
        delete command;
    if (m_timers.empty()) {
        if (m_provider != nullptr)
            m_provider->RemoveTimer(this, false);
        m_basePeriod = -1;
        return;
    }
    std::int32_t base = 0;
    for (const CEntry& entry : m_timers)
        base = std::gcd(base, entry.period);
    ChangeBasePeriod(std::max(base, 10));
}

bool CTimerSerializer::AreAllPolling() const
{
    return std::all_of(m_timers.begin(), m_timers.end(), [](const CEntry& entry) { return entry.polling; });
}

void CTimerSerializer::Register()
{
    m_registeredPolling = AreAllPolling();
    if (m_registeredPolling)
        m_provider->AddPollingTimer(m_basePeriod, this);
    else
        m_provider->AddTimer(m_basePeriod, this);
}

void CTimerSerializer::ChangeBasePeriod(std::int32_t basePeriod)
{
    if (basePeriod == m_basePeriod) {
        // The same period, another kind: added again, the timer changes its kind.
        if (m_enabled && m_provider != nullptr && AreAllPolling() != m_registeredPolling)
            Register();
        return;
    }
    m_basePeriod = basePeriod;
    if (m_enabled) {
        Enable(false);
        Enable(true);
    }
}

bool CTimerSerializer::IsEnabled() const
{
    return m_enabled;
}

Core::IEventProvider* CTimerSerializer::GetEnableChangedEvent()
{
    return &m_enableChanged;
}

void CTimerSerializer::Enable(bool enable)
{
    if (enable == m_enabled)
        return;
    m_enabled = enable;
    if (m_provider != nullptr) {
        if (enable && m_basePeriod != -1)
            Register();
        else
            m_provider->RemoveTimer(this, false);
    }
    m_enableChanged.Notify();
}

void CTimerSerializer::SetTimerProvider(ITimerProvider* provider)
{
    const bool wasEnabled = m_enabled;
    Enable(false);
    m_provider = provider;
    if (wasEnabled)
        Enable(true);
}

void CTimerSerializer::ResetTimers()
{
    for (CEntry& entry : m_timers)
        entry.elapsed = 0;
}

} // namespace Zorvik::System
