#pragma once

#include "Zorvik/Core/IVoid.h"

#include <type_traits>

namespace Zorvik::Core {

// Holds one object through its interface; owned 1 means the holder destroys it.
template <class I>
class TOwnership : public virtual IVoid {
public:
    explicit TOwnership(I* object = nullptr, int owned = 1) : m_object(object), m_owned(owned) {}
    TOwnership(const TOwnership&) = delete;
    TOwnership& operator=(const TOwnership&) = delete;

    ~TOwnership() override { Set(nullptr, 1); }

    // The previous object dies only when it was owned and is not the new one.
    void Set(I* object, int owned)
    {
        if (m_owned == 1 && m_object != nullptr && m_object != object)
            delete m_object;
        m_object = object;
        m_owned = owned;
    }

    I* Get() const { return m_object; }
    int GetOwned() const { return m_owned; }
    bool IsOwned() const { return m_owned == 1; }

    const void* GetPointer() const override { return m_object; }
    void* GetPointer() override { return const_cast<std::remove_const_t<I>*>(m_object); }

private:
    I* m_object;
    int m_owned;
};

// A holder whose copies own their own clone (through the interface's Clone) of the object.
template <class I>
class TOwnershipWithClone : public TOwnership<I> {
public:
    explicit TOwnershipWithClone(I* object = nullptr, int owned = 1) : TOwnership<I>(object, owned) {}

    TOwnershipWithClone(const TOwnershipWithClone& other) : TOwnership<I>(CloneOf(other.Get()), 1) {}

    TOwnershipWithClone& operator=(const TOwnershipWithClone& other)
    {
        if (this != &other)
            this->Set(CloneOf(other.Get()), 1);
        return *this;
    }

    static I* CloneOf(I* object) { return object != nullptr ? object->Clone() : nullptr; }
};

} // namespace Zorvik::Core
