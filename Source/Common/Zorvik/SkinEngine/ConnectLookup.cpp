/*
 * Reports a failed lookup of an id named by an attribute, with a text that tells a missing object
 * from one of the wrong kind.
 */
#include "Zorvik/SkinEngine/ConnectLookup.h"

#include "Zorvik/Core/CCharString.h"
#include "Zorvik/Core/IMessageLog.h"

namespace Zorvik::AppEngine {

void LogUnknownAttributeObject(Core::IMessageLog& log, const char* attribute, const char* id, bool exists)
{
    Core::CCharString message;
    // Both texts take the attribute and then the id, so one argument list serves either.
    message.Format(exists ? "%s=\"%s\": Unknown identifier of the kind this element needs (wrong object type)."
                          : "%s=\"%s\": Unknown identifier (object does not exist).",
                   attribute, id);
    log.LogMessage(Core::kMessageError, message.GetString(), 0);
}

} // namespace Zorvik::AppEngine
