#pragma once

#include "Zorvik/Containers/IConstValueIterator.h"

namespace Zorvik::Containers {

// Reads a dictionary from names to texts. Names are compared byte for byte; the
// order of the names is the dictionary's own and is not sorted.
class IConstNamedAttributes
{
public:
    // The value text, or null when the name is absent or null.
    virtual const char* GetAttribute(const char* name) const = 0;
    // New iterators, owned by the caller, walking names and values in the same order.
    virtual IConstValueIterator<const char*>* BuildNamesIterator() const = 0;
    virtual IConstValueIterator<const char*>* BuildValuesIterator() const = 0;
    virtual ~IConstNamedAttributes() = default;
};

} // namespace Zorvik::Containers
