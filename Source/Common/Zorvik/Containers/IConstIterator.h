#pragma once

namespace Zorvik::Containers {

// An iterator handed to a caller belongs to the caller.
template <class T>
class IConstIterator {
public:
    virtual bool IsAtEnd() const = 0;
    virtual void MoveToEnd() = 0;
    // On the first element, or at the end when empty.
    virtual void MoveToBegin() = 0;
    // Stays at the end once there.
    virtual void MoveNext() = 0;
    // Only when not at the end.
    virtual const T* GetItem() const = 0;
    virtual ~IConstIterator() = default;
};

} // namespace Zorvik::Containers
