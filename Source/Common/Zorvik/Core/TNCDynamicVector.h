#pragma once

#include "Zorvik/Core/CStepGrowthStrategy.h"

#include <utility>

namespace Zorvik::Core {

// Growable array whose contents are undefined after a reallocation; its holder refills it
// completely after every Resize. All capacity elements are constructed while the storage
// exists, so elements beyond the count keep their values until the storage is replaced.
template <class T, class TGrowthStrategy = CStepGrowthStrategy>
class TNCDynamicVector {
public:
    explicit TNCDynamicVector(int count = 0, const TGrowthStrategy& growth = TGrowthStrategy())
        : m_growth(growth)
    {
        if (count > 0) {
            m_data = new T[count];
            m_count = m_capacity = count;
        }
    }

    TNCDynamicVector(const TNCDynamicVector& other) : m_growth(other.m_growth) { CopyFrom(other); }

    TNCDynamicVector(TNCDynamicVector&& other) noexcept : m_growth(other.m_growth) { Swap(other); }

    TNCDynamicVector& operator=(const TNCDynamicVector& other)
    {
        if (this != &other) {
            TNCDynamicVector copy(other);
            Swap(copy);
        }
        return *this;
    }

    TNCDynamicVector& operator=(TNCDynamicVector&& other) noexcept
    {
        if (this != &other) {
            TNCDynamicVector taken(std::move(other));
            Swap(taken);
        }
        return *this;
    }

    virtual ~TNCDynamicVector()
    {
        delete[] m_data;
        m_data = nullptr;
        m_count = m_capacity = 0;
    }

    // The count becomes n (negative counts as 0); the storage is replaced only when the growth
    // strategy asks for more, or for less and shrinking is allowed.
    virtual void Resize(int n, bool allowShrink)
    {
        ResizeStorage(n, allowShrink, [](T*, const T*, int) {});
    }

    int GetCount() const { return m_count; }
    int GetCapacity() const { return m_capacity; }
    T* GetData() { return m_data; }
    const T* GetData() const { return m_data; }
    T& operator[](int index) { return m_data[index]; }
    const T& operator[](int index) const { return m_data[index]; }
    const TGrowthStrategy& GetGrowthStrategy() const { return m_growth; }

    // Takes over another block (array-allocated, capacity elements) and frees the own one.
    void AttachStorage(T* data, int count, int capacity)
    {
        if (data != m_data)
            delete[] m_data;
        m_data = data;
        m_count = count;
        m_capacity = capacity;
    }

    // Hands the block to the caller and leaves the vector empty without storage.
    T* DetachStorage()
    {
        T* data = m_data;
        m_data = nullptr;
        m_count = m_capacity = 0;
        return data;
    }

protected:
    template <class TCopy>
    void ResizeStorage(int n, bool allowShrink, TCopy copy)
    {
        if (n < 0)
            n = 0;
        const int oldCount = m_count;
        m_count = n;
        const int capacity = m_growth.GetNewCapacity(n, m_capacity);
        if (capacity == m_capacity || (capacity < m_capacity && !allowShrink))
            return;
        T* data = capacity > 0 ? new T[capacity] : nullptr;
        copy(data, m_data, capacity < oldCount ? capacity : oldCount);
        delete[] m_data;
        m_data = data;
        m_capacity = capacity;
    }

    void Swap(TNCDynamicVector& other) noexcept
    {
        std::swap(m_data, other.m_data);
        std::swap(m_count, other.m_count);
        std::swap(m_capacity, other.m_capacity);
        std::swap(m_growth, other.m_growth);
    }

private:
    void CopyFrom(const TNCDynamicVector& other)
    {
        if (other.m_count <= 0)
            return;
        m_data = new T[other.m_count];
        for (int i = 0; i < other.m_count; ++i)
            m_data[i] = other.m_data[i];
        m_count = m_capacity = other.m_count;
    }

    T* m_data = nullptr;
    int m_count = 0;
    int m_capacity = 0;
    TGrowthStrategy m_growth;
};

} // namespace Zorvik::Core
