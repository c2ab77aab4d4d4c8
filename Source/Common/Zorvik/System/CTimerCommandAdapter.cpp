#include "Zorvik/System/CTimerCommandAdapter.h"

#include "Zorvik/Core/TCommand.h"
#include "Zorvik/System/ITimerProvider.h"

#include "Platform/Win32/Messages.h"

namespace Zorvik::System {

CTimerCommandAdapter::CTimerCommandAdapter(ITimerProvider* timerProvider, Core::ICommand* command, int owned)
    : m_timerProvider(timerProvider), m_command(command, owned)
{
    AddTick();
}

CTimerCommandAdapter::~CTimerCommandAdapter()
{
    RemoveTick();
}

bool CTimerCommandAdapter::Execute()
{
    m_pending = true;
    Platform::RingPollingBell();
    return true;
}

void CTimerCommandAdapter::SetRefreshTime(int milliseconds)
{
    RemoveTick();
    m_period = milliseconds;
    AddTick();
}

void CTimerCommandAdapter::OnTimer()
{
    if (!m_pending.exchange(false))
        return;
    if (m_command.Get() != nullptr)
        m_command.Get()->Execute();
}

void CTimerCommandAdapter::AddTick()
{
    if (m_timerProvider == nullptr)
        return;
    m_tickCommand = new Core::TCommand<CTimerCommandAdapter, void>(this, &CTimerCommandAdapter::OnTimer);
    m_timerProvider->AddPollingTimer(m_period, m_tickCommand);
}

void CTimerCommandAdapter::RemoveTick()
{
    if (m_timerProvider == nullptr || m_tickCommand == nullptr)
        return;
    m_timerProvider->RemoveTimer(m_tickCommand, true);
    m_tickCommand = nullptr;
}

} // namespace Zorvik::System
