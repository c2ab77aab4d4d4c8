#pragma once

namespace Zorvik::Containers {
class IConstNamedAttributes;
}

namespace Zorvik::Core {
class IMessageLog;
}

namespace Zorvik::AppEngine {

class ICustomAction;

// Makes the actions of one custom action type from the attributes of their ACTION elements.
class ICustomActionFactory {
public:
    // Returns the previous log; messages go to the log set (none when null).
    virtual Core::IMessageLog* SetMessageLog(Core::IMessageLog* log) = 0;
    // A new action owned by the caller, or null when the attributes do not allow one.
    virtual ICustomAction* CreateAction(const Containers::IConstNamedAttributes& attributes) const = 0;
    virtual ~ICustomActionFactory() = default;
};

} // namespace Zorvik::AppEngine
