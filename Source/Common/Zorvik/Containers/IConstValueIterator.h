#pragma once

namespace Zorvik::Containers {

// An iterator handed to a caller belongs to the caller.
template <class V>
class IConstValueIterator {
public:
    virtual bool IsAtEnd() const = 0;
    virtual void MoveToEnd() = 0;
    virtual void MoveToBegin() = 0;
    virtual void MoveNext() = 0;
    // Only when not at the end.
    virtual V GetValue() const = 0;
    virtual ~IConstValueIterator() = default;
};

} // namespace Zorvik::Containers
