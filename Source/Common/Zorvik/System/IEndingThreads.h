#pragma once

namespace Zorvik::System {

// An object with threads of its own that its owner can let go without waiting for them
// (CEndingThreads).
class IEndingThreads {
public:
    // Asks the threads to end without waiting for them to leave; returns once nothing the owner
    // handed over runs on them any more, and none will.
    virtual void RequestEnd() = 0;
    // Whether the threads are gone (or never ran), without waiting; destroying the object then
    // waits only for their exit.
    virtual bool HasEnded() = 0;
    virtual ~IEndingThreads() = default;
};

} // namespace Zorvik::System
