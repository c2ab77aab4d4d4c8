#pragma once

#include <utility>

namespace Zorvik::Core {

// Holds one T by value. Taken as the first base of a class, it builds the held object before the
// later bases, so that one of them can be handed its address, and destroys it after them.
template <class T>
class THolder {
public:
    THolder() = default;
    explicit THolder(T held) : m_held(std::move(held)) {}

    T& GetHeld() { return m_held; }
    const T& GetHeld() const { return m_held; }

protected:
    T m_held;
};

} // namespace Zorvik::Core
