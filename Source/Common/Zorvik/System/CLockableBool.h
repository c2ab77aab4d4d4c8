#pragma once

#include "Zorvik/System/CForkSafeLock.h"

#include <atomic>

namespace Zorvik::System {

// A re-entrant lock with one flag whose meaning belongs to the owner. The flag is changed by
// whoever holds the lock, but may be read by anyone at any time, so it is atomic. A child of a
// fork takes the lock from a thread that stayed in the parent (CForkSafeLock).
class CLockableBool : public CForkSafeLock {
public:
    std::atomic<bool> value{false};
};

} // namespace Zorvik::System
