/*
 * Interface to a flag that callers read, set and clear explicitly.
 */
#pragma once

namespace Zorvik::Core {

class IDirty {
public:
    virtual bool IsDirty() const = 0;
    virtual void ClearDirty() = 0;
    virtual void SetDirty() = 0;
    virtual ~IDirty() = default;
};

} // namespace Zorvik::Core
