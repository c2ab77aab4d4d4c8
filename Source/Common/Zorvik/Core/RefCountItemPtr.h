#pragma once

#include "Zorvik/Core/IRefCountItem.h"

#include <utility>

namespace Zorvik::Core {

// A slot holding one reference to a shared item, or null. Storing an item adds a reference
// to it and releases the item held before; destroying the slot releases its item.
template <class T>
class RefCountItemPtr {
public:
    RefCountItemPtr() = default;
    explicit RefCountItemPtr(IRefCountItem<T>* item) { Set(item); }
    RefCountItemPtr(const RefCountItemPtr& other) { Set(other.m_item); }
    RefCountItemPtr& operator=(const RefCountItemPtr& other)
    {
        Set(other.m_item);
        return *this;
    }
    ~RefCountItemPtr() { Set(nullptr); }

    void Set(IRefCountItem<T>* item)
    {
        // The new reference is taken first: the new item may be the one held.
        if (item != nullptr)
            item->AddRef();
        IRefCountItem<T>* previous = std::exchange(m_item, item);
        if (previous != nullptr)
            previous->Release();
    }

    IRefCountItem<T>* Get() const { return m_item; }

private:
    IRefCountItem<T>* m_item = nullptr;
};

} // namespace Zorvik::Core
