#pragma once

#include "Zorvik/Core/IDisconnect.h"

namespace Zorvik::DataModel {

// A connection that can also be paused: while paused it ignores its source, and on resume it
// catches up as if freshly enabled.
class IDisconnectAndPause : public virtual Core::IDisconnect {
public:
    virtual void Pause(bool pause) = 0;
};

} // namespace Zorvik::DataModel
