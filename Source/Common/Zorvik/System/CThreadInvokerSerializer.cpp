#include "Zorvik/System/CThreadInvokerSerializer.h"

#include "Zorvik/Core/CAutoLock.h"
#include "Zorvik/System/InvokedCommand.h"

#include "Platform/Win32/Messages.h"

namespace Zorvik::System {

CThreadInvokerSerializer::CThreadInvokerSerializer(IThreadInvoker* target, ITimerProvider* timers,
                                                   std::int32_t refreshMilliseconds)
    : m_timers(timers), m_target(target), m_refreshTime(refreshMilliseconds)
{
}

CThreadInvokerSerializer::~CThreadInvokerSerializer()
{
    ClearQueue();
}

void CThreadInvokerSerializer::Start()
{
    {
        Core::CAutoLock guard(m_executionLock);
        m_started = true;
    }
    if (m_timers != nullptr)
        m_timers->AddPollingTimer(m_refreshTime, this);
}

void CThreadInvokerSerializer::Stop()
{
    {
        Core::CAutoLock guard(m_executionLock);
        m_started = false;
    }
    if (m_timers != nullptr)
        m_timers->RemoveTimer(this, false);
}

bool CThreadInvokerSerializer::InvokeSync(Core::ICommand* command, bool deleteCommand)
{
    if (m_target == nullptr)
        return InvokedCommand::Refuse(command, deleteCommand);
    return m_target->InvokeSync(command, deleteCommand);
}

bool CThreadInvokerSerializer::InvokeAsync(Core::ICommand* command, bool deleteCommand)
{
    bool queued = false;
    {
        Core::CAutoLock guard(m_queueLock);
        if (m_accepting)
            m_queue.emplace_back(command, deleteCommand ? 1 : 0);
        queued = m_accepting;
    }
    if (queued)
        Platform::RingPollingBell();
    return queued;
}

bool CThreadInvokerSerializer::IsInvokerThread()
{
    return m_target != nullptr && m_target->IsInvokerThread();
}

bool CThreadInvokerSerializer::Execute()
{
    Core::CAutoLock execution(m_executionLock);
    for (;;) {
        std::list<Record> taken;
        {
            Core::CAutoLock queue(m_queueLock);
            if (m_queue.empty() || !m_started)
                break;
            taken.splice(taken.end(), m_queue, m_queue.begin());
        }
        if (Core::ICommand* command = taken.front().Get())
            command->Execute();
    }
    return true;
}

void CThreadInvokerSerializer::SetRefreshTime(int milliseconds)
{
    if (milliseconds == m_refreshTime)
        return;
    m_refreshTime = milliseconds;
    bool started = false;
    {
        Core::CAutoLock guard(m_executionLock);
        started = m_started;
    }
    if (started) {
        Stop();
        Start();
    }
}

int CThreadInvokerSerializer::GetRefreshTime() const
{
    return m_refreshTime;
}

void CThreadInvokerSerializer::ClearQueue()
{
    Core::CAutoLock execution(m_executionLock);
    std::list<Record> dropped;
    {
        Core::CAutoLock queue(m_queueLock);
        dropped.swap(m_queue);
    }
}

void CThreadInvokerSerializer::Flush()
{
    {
        Core::CAutoLock queue(m_queueLock);
        m_accepting = false;
    }
    Execute();
    ClearQueue();
    Core::CAutoLock queue(m_queueLock);
    m_accepting = true;
}

} // namespace Zorvik::System
