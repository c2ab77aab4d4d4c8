#pragma once

#include "Zorvik/Core/ICommand.h"

namespace Zorvik::Core {
class IMessageLog;
}

namespace Zorvik::AppEngine {

class IAppModelConnect;

// An action type added by a host or the skin builder. It is created while the skin is read,
// when the objects it needs may not exist yet, and connected to them in the link pass;
// Execute runs it.
class ICustomAction : public virtual Core::ICommand {
public:
    // Returns the previous log; messages go to the log set (none when null).
    virtual Core::IMessageLog* SetMessageLog(Core::IMessageLog* log) = 0;
    // Looks up the objects the action needs; true when it can run.
    virtual bool Connect(IAppModelConnect& model) = 0;
    // Drops every reference Connect took.
    virtual void Disconnect() = 0;
};

} // namespace Zorvik::AppEngine
