#pragma once

#include "Zorvik/Core/IDisconnect.h"
#include "Zorvik/DataModel/Objects/IConstAction.h"

namespace Zorvik::DataModel::Objects {

class IAction : public virtual IConstAction, public virtual Core::IEnable {
};

// The base of actions that stand for another action or command.
class IConstActionWrapper : public virtual IAction, public virtual Core::IDisconnect {
};

} // namespace Zorvik::DataModel::Objects
