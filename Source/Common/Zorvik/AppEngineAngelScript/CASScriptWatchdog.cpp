#include "Zorvik/AppEngineAngelScript/CASScriptWatchdog.h"

#include "Platform/System/Threads.h"

#include <algorithm>

namespace Zorvik::AppEngineAngelScript {

CASScriptWatchdog::CASScriptWatchdog(AngelScript::asIScriptContext* context, std::chrono::milliseconds limit)
    : m_context(context), m_limit(limit), m_thread([this] { Watch(); })
{
}

CASScriptWatchdog::~CASScriptWatchdog()
{
    {
        const std::lock_guard<std::mutex> guard(m_lock);
        m_stopping = true;
    }
    m_wake.notify_one();
    m_thread.join();
}

void CASScriptWatchdog::Begin()
{
    const std::lock_guard<std::mutex> guard(m_lock);
    if (m_depth++ > 0)
        return;
    m_aborted = false;
    m_deadline = std::chrono::steady_clock::now() + m_limit;
    ++m_runs;
    if (m_resting)
        m_wake.notify_one();
}

bool CASScriptWatchdog::End()
{
    const std::lock_guard<std::mutex> guard(m_lock);
    return --m_depth == 0 && m_aborted;
}

void CASScriptWatchdog::Watch()
{
    Platform::SetCurrentThreadName("skin watchdog");
    std::unique_lock<std::mutex> guard(m_lock);
    unsigned seen = m_runs;
    while (!m_stopping)
    {
        if (m_depth == 0 && m_runs == seen)
        {
            m_resting = true;
            m_wake.wait(guard, [&] { return m_stopping || m_runs != seen; });
            m_resting = false;
            continue;
        }
        if (m_depth == 0)
        {
            seen = m_runs;
            m_wake.wait_for(guard, GetIdlePeriod());
            continue;
        }
        if (std::chrono::steady_clock::now() < m_deadline)
        {
            m_wake.wait_until(guard, m_deadline);
            continue;
        }
        m_aborted = true;
        m_context->Abort();
        m_deadline = std::chrono::steady_clock::now() + m_limit / 4;
    }
}

std::chrono::milliseconds CASScriptWatchdog::GetIdlePeriod() const
{
    return std::max(m_limit / 4, std::chrono::milliseconds(1));
}

} // namespace Zorvik::AppEngineAngelScript
