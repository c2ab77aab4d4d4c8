#pragma once

namespace Zorvik::Core {

// Severities of logged messages.
enum EMessageSeverity : int
{
    kMessageError = 0,
    kMessageWarning = 1,
    kMessageInformation = 2
};

// Receives the problems met while loading and running. The level grades detail:
// a larger level is a more detailed message.
class IMessageLog
{
public:
    virtual void LogMessage(int severity, const char* text, unsigned level) = 0;
    virtual ~IMessageLog() = default;
};

} // namespace Zorvik::Core
