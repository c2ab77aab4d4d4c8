#pragma once

#include <algorithm>
#include <memory>
#include <new>

namespace Zorvik::Core {

// Plain growable array. With countOnlyLive true only the first count slots hold live
// elements; with false all capacity slots are live and keep their values when the count
// falls and grows again. Growing past the capacity reallocates to exactly the new count.
// Slots that become live are value-initialised (SetCount) or copies of the fill value (Resize).
template <class T>
class Array {
public:
    explicit Array(bool countOnlyLive = true) : m_countOnlyLive(countOnlyLive) {}

    Array(const Array& other) : m_countOnlyLive(other.m_countOnlyLive)
    {
        if (other.m_count <= 0)
            return;
        m_items = Allocate(other.m_count);
        std::uninitialized_copy_n(other.m_items, other.m_count, m_items);
        m_count = m_capacity = other.m_count;
    }

    Array& operator=(const Array& other)
    {
        if (this != &other) {
            Array copy(other);
            std::swap(m_capacity, copy.m_capacity);
            std::swap(m_count, copy.m_count);
            std::swap(m_countOnlyLive, copy.m_countOnlyLive);
            std::swap(m_items, copy.m_items);
        }
        return *this;
    }

    ~Array()
    {
        std::destroy_n(m_items, GetLiveCount());
        Free(m_items);
    }

    int GetCount() const { return m_count; }
    int GetCapacity() const { return m_capacity; }
    bool IsCountOnlyLive() const { return m_countOnlyLive; }
    T* GetItems() { return m_items; }
    const T* GetItems() const { return m_items; }
    T& operator[](int index) { return m_items[index]; }
    const T& operator[](int index) const { return m_items[index]; }
    // Addresses of the count and of the storage pointer, for views that follow the array
    // (Containers::TConstVectorAdapter) while it grows.
    const int* GetCountAddress() const { return &m_count; }
    T* const* GetItemsAddress() const { return &m_items; }

    // Live slots beyond the old count keep their values (countOnlyLive false); new ones are
    // value-initialised. Negative counts count as 0.
    void SetCount(int n) { ChangeCount(n, nullptr); }
    // As SetCount, but every slot from the old count up to n takes fill.
    void Resize(int n, const T& fill) { ChangeCount(n, &fill); }

private:
    static T* Allocate(int n) { return static_cast<T*>(::operator new(sizeof(T) * static_cast<size_t>(n))); }
    static void Free(T* items) { ::operator delete(items); }

    int GetLiveCount() const { return m_countOnlyLive ? m_count : m_capacity; }

    void Construct(int first, int last, const T* fill)
    {
        for (int i = first; i < last; ++i) {
            if (fill != nullptr)
                ::new (static_cast<void*>(m_items + i)) T(*fill);
            else
                ::new (static_cast<void*>(m_items + i)) T();
        }
    }

    // Moves the live elements into a block of exactly n slots; returns how many were live.
    int Reallocate(int n)
    {
        const int kept = GetLiveCount();
        T* items = n > 0 ? Allocate(n) : nullptr;
        const int moved = kept < n ? kept : n;
        std::uninitialized_move_n(m_items, moved, items);
        std::destroy_n(m_items, kept);
        Free(m_items);
        m_items = items;
        return kept;
    }

    void ChangeCount(int n, const T* fill)
    {
        if (n < 0)
            n = 0;
        if (n == m_count)
            return;
        const int old = m_count;
        if (n > m_capacity) {
            const int kept = Reallocate(n);
            if (fill != nullptr)
                std::fill(m_items + old, m_items + kept, *fill);
            Construct(kept, n, fill);
            m_capacity = n;
        } else if (m_countOnlyLive) {
            if (n > old)
                Construct(old, n, fill);
            else
                std::destroy(m_items + n, m_items + old);
        } else if (fill != nullptr && n > old) {
            std::fill(m_items + old, m_items + n, *fill);
        }
        m_count = n;
    }

    int m_capacity = 0;
    int m_count = 0;
    bool m_countOnlyLive;
    T* m_items = nullptr;
};

} // namespace Zorvik::Core
