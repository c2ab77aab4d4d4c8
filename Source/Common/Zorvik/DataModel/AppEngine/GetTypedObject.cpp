/*
 * Turns a failed object lookup into one error message, worded by whether a kind is given.
 */
#include "Zorvik/DataModel/AppEngine/GetTypedObject.h"

#include "Zorvik/Core/CCharString.h"
#include "Zorvik/Core/IMessageLog.h"

namespace Zorvik::AppEngine {

void LogUnknownObject(Core::IMessageLog& log, const char* id, const char* kind)
{
    Core::CCharString message(id);
    if (kind == nullptr) {
        message.Append(": Unknown identifier (object does not exist).");
    } else {
        // The id "Gain" with the kind "parameter" reads "Gain: Unknown parameter identifier (wrong
        // object type).".
        message.Append(": Unknown ");
        message.Append(kind);
        message.Append(" identifier (wrong object type).");
    }
    log.LogMessage(Core::kMessageError, message.GetString(), 0);
}

} // namespace Zorvik::AppEngine
