#pragma once

namespace Zorvik::Core {

// Any owned object can be released through this interface.
class IDestroy {
public:
    virtual ~IDestroy() = default;
};

// A holder seen without its type: gives the held pointer.
class IVoid : public virtual IDestroy {
public:
    virtual const void* GetPointer() const = 0;
    virtual void* GetPointer() = 0;
};

} // namespace Zorvik::Core
