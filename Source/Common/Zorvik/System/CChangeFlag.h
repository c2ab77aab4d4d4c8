#pragma once

#include <atomic>

namespace Zorvik::System {

// A flag that writers on any thread raise after they stored a new value, and that one reader
// takes (and clears) before it looks at the values: a raise that comes while the reader looks
// stays for its next look, so no write is missed. Raised when made, so the first look happens.
class CChangeFlag {
public:
    // After the value is stored: the release orders the store before the flag.
    void Raise() { m_raised.store(true, std::memory_order_release); }
    // Whether raised, without taking it: a reader may skip its look when not.
    bool IsRaised() const { return m_raised.load(std::memory_order_relaxed); }
    // True, once, when raised since the last call: the values stored before are then visible.
    bool Take()
    {
        // The plain load keeps the common case (nothing raised) free of a locked exchange.
        return m_raised.load(std::memory_order_relaxed) && m_raised.exchange(false, std::memory_order_acq_rel);
    }

private:
    std::atomic<bool> m_raised{true};
};

} // namespace Zorvik::System
