#pragma once

#include "Zorvik/System/IEndingThreads.h"

#include <memory>

namespace Zorvik::System {

// Objects that were told to end their threads, kept until those threads have ended: the thread
// that lets such an object go (a host closing a plug-in instance) never waits for another thread
// to wake, finish its work and leave. A kept object is destroyed by a later Keep that finds its
// threads ended, or at the latest when the module is unloaded or the process exits, where its
// destructor waits for them.
class CEndingThreads {
public:
    // Asks the object to end (IEndingThreads::RequestEnd) and keeps it; null is ignored.
    static void Keep(IEndingThreads* object);
    // Destroys every kept object, waiting for its threads. Each Keep has the module's unload or
    // the process's exit call it before any long-lived object of the module made earlier goes,
    // since the kept threads may still use those.
    static void DestroyAll();

    CEndingThreads() = delete;
};

// Lets go of its object through CEndingThreads.
struct CKeepUntilEnded {
    void operator()(IEndingThreads* object) const { CEndingThreads::Keep(object); }
};

// An owner of an object with threads whose destruction never waits for them.
template <class T>
using TEndingPointer = std::unique_ptr<T, CKeepUntilEnded>;

} // namespace Zorvik::System
