#include "Zorvik/System/CTimerClockCounter.h"

#include "Platform/System/Clock.h"

namespace Zorvik::System {

std::int64_t CTimerClockCounter::GetCount() const
{
    return static_cast<std::int64_t>(Platform::GetTickCount64());
}

const CTimerClockCounter& CTimerClockCounter::Get()
{
    static const CTimerClockCounter counter;
    return counter;
}

} // namespace Zorvik::System
