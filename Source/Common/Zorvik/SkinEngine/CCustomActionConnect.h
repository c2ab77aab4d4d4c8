#pragma once

#include "Zorvik/Core/CCharString.h"
#include "Zorvik/Core/ICommand.h"
#include "Zorvik/CoreUtilities/CMessageLocation.h"

namespace Zorvik::Core {
class IMessageLog;
}

namespace Zorvik::AppEngine {

class ICustomAction;
class IConstAppObjectsDictionary;
class ISkinModel;

// Connects a custom action to the objects it names, in the link pass of the model build. While
// it connects, the action logs to the model factory's log, at the place of the element that
// made the command; its own log is given back after.
// The action belongs to its wrapper in the model, not to the command.
class CCustomActionConnect : public Core::TIReturnCommand<bool> {
public:
    CCustomActionConnect(ICustomAction& action, const IConstAppObjectsDictionary& objects, ISkinModel& model,
                         Core::IMessageLog* log)
        : m_action(action), m_objects(objects), m_model(model), m_log(log)
    {
    }

    // The action's answer: false counts as a failed link.
    bool Execute() override;

private:
    ICustomAction& m_action;
    const IConstAppObjectsDictionary& m_objects;
    ISkinModel& m_model;
    Core::IMessageLog* m_log;
    Core::CCharString m_location{CoreUtilities::CMessageLocation::GetCurrent()};
};

} // namespace Zorvik::AppEngine
