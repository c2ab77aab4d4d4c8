#pragma once

#include "Zorvik/Core/ICommand.h"

namespace Zorvik::System {

// Runs commands on the thread the invoker stands for. With deleteCommand true the invoker takes
// the command over and destroys it after running it; with false the command stays the caller's,
// who keeps it alive until it has run. Each invoker says what becomes of a command it refuses.
// Command results are ignored.
class IThreadInvoker {
public:
    // Runs the command on the invoker's thread and returns when it has run.
    virtual bool InvokeSync(Core::ICommand* command, bool deleteCommand) = 0;
    // Hands the command to the invoker's thread and returns; true when it was accepted.
    virtual bool InvokeAsync(Core::ICommand* command, bool deleteCommand) = 0;
    virtual bool IsInvokerThread() = 0;
    virtual ~IThreadInvoker() = default;
};

} // namespace Zorvik::System
