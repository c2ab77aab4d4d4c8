#pragma once

#include "Zorvik/Core/TOwnership.h"

#include <cstring>

namespace Zorvik::Core {

// How an observable value keeps a V. Plain values are kept as they are; texts
// (const char*) as a private copy; objects passed by reference (const I&) as an owned
// clone. CreateCopy answers a new copy owned by the caller: the value itself, a new
// character array, or a clone.
template <class V>
class TValueStorage {
public:
    using Copy = V;

    TValueStorage() = default;
    explicit TValueStorage(V value) : m_value(value), m_hasValue(true) {}

    bool HasValue() const { return m_hasValue; }
    V Get() const { return m_value; }
    Copy CreateCopy() const { return m_value; }

    void Store(V value)
    {
        m_value = value;
        m_hasValue = true;
    }

private:
    V m_value{};
    bool m_hasValue = false;
};

// Texts: null is a value like any other, so an empty holder holds null.
template <>
class TValueStorage<const char*> {
public:
    using Copy = char*;

    TValueStorage() = default;
    explicit TValueStorage(const char* text) : m_text(Duplicate(text)) {}
    TValueStorage(const TValueStorage&) = delete;
    TValueStorage& operator=(const TValueStorage&) = delete;
    ~TValueStorage() { delete[] m_text; }

    bool HasValue() const { return true; }
    const char* Get() const { return m_text; }
    Copy CreateCopy() const { return Duplicate(m_text); }

    void Store(const char* text)
    {
        char* copy = Duplicate(text);
        delete[] m_text;
        m_text = copy;
    }

    static char* Duplicate(const char* text)
    {
        if (text == nullptr)
            return nullptr;
        std::size_t size = std::strlen(text) + 1;
        char* copy = new char[size];
        std::memcpy(copy, text, size);
        return copy;
    }

private:
    char* m_text = nullptr;
};

// Objects: the holder keeps its own clone; nothing is held after default construction.
template <class I>
class TValueStorage<const I&> {
public:
    using Copy = I*;

    TValueStorage() = default;
    explicit TValueStorage(const I& value) : m_holder(value.Clone(), 1) {}

    bool HasValue() const { return m_holder.Get() != nullptr; }
    // Only valid while a value is held.
    const I& Get() const { return *m_holder.Get(); }
    const I* GetPointer() const { return m_holder.Get(); }
    Copy CreateCopy() const { return m_holder.Get() != nullptr ? m_holder.Get()->Clone() : nullptr; }

    void Store(const I& value) { m_holder.Set(value.Clone(), 1); }
    void Adopt(const I* object, int owned) { m_holder.Set(object, owned); }

private:
    TOwnershipWithClone<const I> m_holder;
};

} // namespace Zorvik::Core
