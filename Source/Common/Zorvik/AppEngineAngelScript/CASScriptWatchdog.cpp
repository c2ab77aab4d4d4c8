#include "Zorvik/AppEngineAngelScript/CASScriptWatchdog.h"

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
}

bool CASScriptWatchdog::End()
{
    const std::lock_guard<std::mutex> guard(m_lock);
    return --m_depth == 0 && m_aborted;
}

void CASScriptWatchdog::Watch()
{
    std::unique_lock<std::mutex> guard(m_lock);
    while (!m_stopping)
    {
        if (m_depth == 0)
        {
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
