#pragma once

#include "Zorvik/Containers/ICount.h"

#include <algorithm>
#include <new>
#include <utility>

namespace Zorvik::Core {

// A ring of the last GetCount() values pushed. The size is always a power of two, so wrapping
// an index is one mask; position is the index of the most recently pushed value.
template <class T>
class TCircularBuffer : public virtual Containers::ICount {
public:
    // The largest size: doubling past it would overflow the index type.
    static constexpr int MaxSize = 1 << 30;

    explicit TCircularBuffer(int count = 0) { SetCount(count); }

    TCircularBuffer(const TCircularBuffer& other) : m_position(other.m_position)
    {
        if (Allocate(other.m_size))
            std::copy_n(other.m_buffer, m_size, m_buffer);
        else
            m_position = 0;
    }

    TCircularBuffer& operator=(const TCircularBuffer& other)
    {
        if (this != &other) {
            TCircularBuffer copy(other);
            std::swap(m_buffer, copy.m_buffer);
            std::swap(m_mask, copy.m_mask);
            std::swap(m_position, copy.m_position);
            std::swap(m_size, copy.m_size);
        }
        return *this;
    }

    ~TCircularBuffer() override { delete[] m_buffer; }

    int GetCount() const override { return m_size; }

    // The size becomes count when it is a power of two of at least 2, else the next power of
    // two above count (0 gives 1). The values are zeroed when the size changes and the position
    // kept within the ring; a size past MaxSize, or one that cannot be allocated, leaves the ring
    // as it was.
    void SetCount(int count) override
    {
        if (count > MaxSize)
            return;
        int size = 1;
        if (count >= 2 && (count & (count - 1)) == 0)
            size = count;
        else
            while (size <= count)
                size <<= 1;
        if (size == m_size)
            return;
        T* previous = m_buffer;
        if (!Allocate(size))
            return;
        delete[] previous;
        m_position &= m_mask;
    }

    int GetPosition() const { return m_position; }
    T* GetData() { return m_buffer; }
    const T* GetData() const { return m_buffer; }

    void Push(const T& value)
    {
        m_position = (m_position + 1) & m_mask;
        m_buffer[m_position] = value;
    }

    // The value pushed delay pushes ago (1 is the most recent), for 1 <= delay <= GetCount().
    const T& GetDelayed(int delay) const { return m_buffer[(m_position - delay + 1) & m_mask]; }

    // Moves the position as n pushes would, without writing: a caller that fills the slots
    // itself (block copies) keeps the ring's order.
    void Advance(int n) { m_position = (m_position + n) & m_mask; }

    // Zeroes every value and starts over at position 0.
    void Reset()
    {
        std::fill_n(m_buffer, m_size, T());
        m_position = 0;
    }

private:
    // A new zeroed array of size values; false (members untouched) when allocation fails.
    bool Allocate(int size)
    {
        T* buffer = new (std::nothrow) T[size]();
        if (buffer == nullptr)
            return false;
        m_buffer = buffer;
        m_size = size;
        m_mask = size - 1;
        return true;
    }

    T* m_buffer = nullptr;
    int m_mask = 0;
    int m_position = 0;
    int m_size = 0;
};

} // namespace Zorvik::Core
