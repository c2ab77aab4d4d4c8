#pragma once

#include <chrono>

namespace Zorvik::System {

// An object with threads of its own that its owner can let go without waiting for them for long
// (CEndingThreads).
class IEndingThreads {
public:
    // Asks the threads to end without waiting for them to leave; returns once nothing the owner
    // handed over runs on them any more, and none will.
    virtual void RequestEnd() = 0;
    // Waits at most the limit (none: only looks) for the threads to be gone, or never to have
    // run; whether they are. Destroying the object then waits only for their exit.
    virtual bool AwaitEnd(std::chrono::milliseconds limit) = 0;
    // Whether its threads were started in this process. The child of a fork has none of its
    // parent's: there, an object whose threads stayed behind can neither end nor be destroyed,
    // as those threads may have been halfway through its state.
    virtual bool HasThreadsInThisProcess() const = 0;
    virtual ~IEndingThreads() = default;
};

} // namespace Zorvik::System
