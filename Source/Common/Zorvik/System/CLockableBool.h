#pragma once

#include "Zorvik/System/CCriticalSection.h"

#include <atomic>

namespace Zorvik::System {

// A re-entrant lock with one flag whose meaning belongs to the owner. The flag is changed by
// whoever holds the lock, but may be read by anyone at any time, so it is atomic.
class CLockableBool : public CCriticalSection {
public:
    std::atomic<bool> value{false};
};

} // namespace Zorvik::System
