#pragma once

#include "Zorvik/Core/ICommand.h"
#include "Zorvik/System/CTimerFlag.h"

#include "Platform/System/Clock.h"

#include <cstdint>

namespace Zorvik::System {

// Runs commands periodically. The command pointer is the timer's identity and is not owned;
// adding a command that already is a timer changes its period.
class ITimerProvider {
public:
    virtual bool AddTimer(std::int32_t periodMilliseconds, Core::ICommand* command) = 0;
    // A timer that only delivers what other threads flagged, and rings the polling bell
    // (Platform::RingPollingBell) whenever they flag something: a provider whose thread a host
    // paces may let it sleep through a still stretch. Others run it as any timer.
    virtual bool AddPollingTimer(std::int32_t periodMilliseconds, Core::ICommand* command)
    {
        return AddTimer(periodMilliseconds, command);
    }
    // A timer with work only after another thread raised its flag, which its command takes: a
    // provider may leave it out of its schedule while the flag is lowered and wake for it once
    // raised (its next run then comes at once, or a period after the last one). Others run it as
    // any timer.
    virtual bool AddFlaggedTimer(std::int32_t periodMilliseconds, Core::ICommand* command, CTimerFlag& flag)
    {
        (void)flag;
        return AddTimer(periodMilliseconds, command);
    }
    // With destroy, the command is also deleted.
    virtual void RemoveTimer(Core::ICommand* command, bool destroy) = 0;
    // The clock the timers run on, in milliseconds from any start: a command that must know
    // how long it has been since its last run asks here (a run may come early or late). By
    // default the window timers' clock; a provider over another one answers with that one's.
    virtual std::int64_t GetMilliseconds() const { return static_cast<std::int64_t>(Platform::GetTickCount64()); }
    virtual ~ITimerProvider() = default;
};

} // namespace Zorvik::System
