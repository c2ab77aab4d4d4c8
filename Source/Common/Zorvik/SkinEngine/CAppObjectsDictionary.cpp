/*
 * Leaves storage to the inner dictionary and turns an add that it refuses into an error in the
 * current log.
 */
#include "Zorvik/SkinEngine/CAppObjectsDictionary.h"

#include "Zorvik/Core/CCharString.h"
#include "Zorvik/Core/IMessageLog.h"

namespace Zorvik::AppEngine {

Core::IMessageLog* CAppObjectsDictionary::SetMessageLog(Core::IMessageLog* log)
{
    Core::IMessageLog* previous = m_log;
    m_log = log;
    return previous;
}

bool CAppObjectsDictionary::AddObject(const char* name, Runtime::IDynamicObject* object, bool owned)
{
    if (m_objects.AddObject(name, object, owned))
        return true;
    // Without a log the false result is the only sign; with one, the id "ok" is reported as 'ok'
    // in quotes.
    if (m_log != nullptr) {
        Core::CCharString message("'");
        message.Append(name);
        message.Append("' : this object identifier already exists, use another identifier.");
        m_log->LogMessage(Core::kMessageError, message.GetString(), 0);
    }
    return false;
}

} // namespace Zorvik::AppEngine
