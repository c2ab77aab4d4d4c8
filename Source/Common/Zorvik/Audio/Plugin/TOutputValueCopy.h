#pragma once

#include "Zorvik/Core/TValueStorage.h"

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <memory>
#include <type_traits>

namespace Zorvik::Audio::Plugin {

// An output factory's own copy of a value of type V. CopyInPlace never allocates: it answers
// false when the value needs storage the copy does not have yet, and the caller then stores
// it with Store where allocating is allowed. Objects (V a constant reference) are clones,
// which always need new storage.
template <class V>
class TOutputValueCopy {
public:
    using Object = std::remove_cvref_t<V>;
    using Copy = Object*;

    bool CopyInPlace(V) { return false; }
    void Store(V value) { m_object.reset(value.Clone()); }
    Copy CreateCopy() const { return m_object != nullptr ? m_object->Clone() : nullptr; }
    Object* Get() const { return m_object.get(); }

private:
    std::unique_ptr<Object> m_object;
};

// Texts live in a buffer that a new text overwrites when it fits; a larger one grows it to at
// least twice its size, so a text that keeps changing soon fits for good.
template <>
class TOutputValueCopy<const char*> {
public:
    using Copy = char*;

    bool CopyInPlace(const char* text)
    {
        if (text == nullptr) {
            m_null = true;
            return true;
        }
        const std::size_t size = std::strlen(text) + 1;
        if (size > m_capacity)
            return false;
        std::memcpy(m_buffer.get(), text, size);
        m_null = false;
        return true;
    }

    void Store(const char* text)
    {
        if (CopyInPlace(text))
            return;
        const std::size_t size = std::strlen(text) + 1;
        m_capacity = std::max({size, 2 * m_capacity, kMinimumCapacity});
        m_buffer.reset(new char[m_capacity]);
        std::memcpy(m_buffer.get(), text, size);
        m_null = false;
    }

    Copy CreateCopy() const { return m_null ? nullptr : Core::TValueStorage<const char*>::Duplicate(m_buffer.get()); }
    const char* Get() const { return m_null ? nullptr : m_buffer.get(); }

private:
    static constexpr std::size_t kMinimumCapacity = 64;

    std::unique_ptr<char[]> m_buffer;
    std::size_t m_capacity = 0;
    bool m_null = true;
};

} // namespace Zorvik::Audio::Plugin
