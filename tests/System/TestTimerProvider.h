#pragma once

#include "Zorvik/Core/ICommand.h"
#include "Zorvik/System/ITimerProvider.h"

#include <map>
#include <set>
#include <string>
#include <vector>

namespace ZorvikTest {

// A timer provider that only records its timers; the test ticks them by hand, and moves their
// clock on itself.
class CRecordingTimers : public Zorvik::System::ITimerProvider {
public:
    static constexpr std::int64_t kTickMilliseconds = 50;

    bool AddTimer(std::int32_t period, Zorvik::Core::ICommand* command) override
    {
        calls.push_back("add " + std::to_string(period));
        timers[command] = period;
        polling.erase(command);
        return true;
    }

    bool AddPollingTimer(std::int32_t period, Zorvik::Core::ICommand* command) override
    {
        AddTimer(period, command);
        polling.insert(command);
        return true;
    }

    void RemoveTimer(Zorvik::Core::ICommand* command, bool destroy) override
    {
        calls.push_back(destroy ? "remove destroy" : "remove");
        timers.erase(command);
        polling.erase(command);
        if (destroy)
            delete command;
    }

    std::int64_t GetMilliseconds() const override { return now; }

    // One tick: the clock moves on by the shortest period an instance's timers have, and every
    // timer runs once.
    void TickAll()
    {
        now += kTickMilliseconds;
        const auto current = timers;
        for (const auto& [command, period] : current)
            command->Execute();
    }

    std::int64_t now = 0;
    std::vector<std::string> calls;
    std::map<Zorvik::Core::ICommand*, std::int32_t> timers;
    // The timers added as polling timers.
    std::set<Zorvik::Core::ICommand*> polling;
};

} // namespace ZorvikTest
