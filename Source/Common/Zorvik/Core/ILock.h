/*
 * Interface to a lock that is taken and released explicitly.
 */
#pragma once

namespace Zorvik::Core {

class ILock {
public:
    virtual void Lock() = 0;
    virtual void Unlock() = 0;
    virtual ~ILock() = default;
};

} // namespace Zorvik::Core
