/*
 * Holds the log a custom action factory writes to; SetMessageLog returns the previous one so a
 * caller can restore it, and without a log messages are dropped.
 */
#include "Zorvik/SkinEngine/CBaseCustomActionFactory.h"

#include "Zorvik/Core/IMessageLog.h"

namespace Zorvik::AppEngine {

Core::IMessageLog* CBaseCustomActionFactory::SetMessageLog(Core::IMessageLog* log)
{
    Core::IMessageLog* previous = m_log;
    m_log = log;
    return previous;
}

void CBaseCustomActionFactory::LogMessage(int severity, const char* text) const
{
    if (m_log != nullptr)
        m_log->LogMessage(severity, text, 0);
}

} // namespace Zorvik::AppEngine
