#pragma once

#include "Zorvik/Core/IRefCountItem.h"

#include <atomic>
#include <cstdint>
#include <utility>

namespace Zorvik::Core {

// Ownership policy of a reference-counted item: a pointer destroyed with the item.
template <class P>
class OwnedPtr {
public:
    explicit OwnedPtr(P pointer) : m_pointer(pointer) {}
    OwnedPtr(const OwnedPtr&) = delete;
    OwnedPtr& operator=(const OwnedPtr&) = delete;
    ~OwnedPtr() { delete m_pointer; }

    P Get() const { return m_pointer; }

private:
    P m_pointer;
};

namespace RefCountDetail {
// The item as handed out: an owned pointer, or the text of a text holder.
template <class T, class Policy>
T GetHeldItem(const Policy& held)
{
    if constexpr (requires { held.GetString(); })
        return held.GetString();
    else
        return held.Get();
}
} // namespace RefCountDetail

// Reference-counted item of one thread. The creator holds the first reference.
// Policy is OwnedPtr<T> (the item owns the pointer) or CCharString (a private copy of a text).
template <class T, class Policy = OwnedPtr<T>>
class RefCountItem : public IRefCountItem<T> {
public:
    explicit RefCountItem(T item) : m_item(item) {}
    RefCountItem(const RefCountItem&) = delete;
    RefCountItem& operator=(const RefCountItem&) = delete;

    void AddRef() override { ++m_count; }

    void Release() override
    {
        if (--m_count == 0)
            delete this;
    }

    int GetRefCount() const override { return m_count; }
    T GetItem() const override { return RefCountDetail::GetHeldItem<T>(m_item); }

private:
    Policy m_item;
    std::int32_t m_count = 1;
};

// The same with an atomic count: it may be shared between threads without a lock.
template <class T, class Policy = OwnedPtr<T>>
class MTRefCountItem : public IRefCountItem<T> {
public:
    explicit MTRefCountItem(T item) : m_item(item) {}
    // Builds the held policy from the arguments, so that a text holder can take over an array
    // without copying it.
    template <class... A>
    explicit MTRefCountItem(std::in_place_t, A&&... arguments) : m_item(std::forward<A>(arguments)...)
    {
    }
    MTRefCountItem(const MTRefCountItem&) = delete;
    MTRefCountItem& operator=(const MTRefCountItem&) = delete;

    void AddRef() override { m_count.fetch_add(1, std::memory_order_relaxed); }

    void Release() override
    {
        if (m_count.fetch_sub(1, std::memory_order_acq_rel) == 1)
            delete this;
    }

    int GetRefCount() const override { return m_count.load(std::memory_order_acquire); }
    T GetItem() const override { return RefCountDetail::GetHeldItem<T>(m_item); }

private:
    Policy m_item;
    std::atomic<std::int32_t> m_count{1};
};

} // namespace Zorvik::Core
