#pragma once

namespace Zorvik::Core {

// A shared item with a reference count; the last Release destroys the item holder.
template <class T>
class IRefCountItem {
public:
    virtual void AddRef() = 0;
    virtual void Release() = 0;
    virtual int GetRefCount() const = 0;
    virtual T GetItem() const = 0;
    virtual T operator*() const { return GetItem(); }
    virtual operator T() const { return GetItem(); }
    virtual ~IRefCountItem() = default;
};

} // namespace Zorvik::Core
