#include "Platform/Backends/Headless/CHeadlessDriver.h"

#include "Platform/Win32/Messages.h"

namespace Platform::Headless {

CHeadlessDriver::CHeadlessDriver(EClock clock) : m_clock(1000)
{
    if (clock == EClock::Virtual)
        SetClock(&m_clock);
}

CHeadlessDriver::~CHeadlessDriver()
{
    SetClock(nullptr);
}

void CHeadlessDriver::AdvanceClock(std::uint64_t milliseconds)
{
    m_clock.Advance(milliseconds);
}

bool CHeadlessDriver::PumpUntilIdle(int maximumRounds)
{
    for (int round = 0; round < maximumRounds; ++round)
        if (ProcessPendingMessages() == 0)
            return true;
    return false;
}

} // namespace Platform::Headless
