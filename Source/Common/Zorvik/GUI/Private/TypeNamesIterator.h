#pragma once

#include "Zorvik/Containers/IConstValueIterator.h"
#include "Zorvik/Containers/TStdConstValueIterator.h"

#include <string>

namespace Zorvik::GUI::Private {

// The names of data types kept as the keys (or elements) of an ordered standard container.
struct CTypeNameOfKey {
    template <class T>
    static const char* Convert(const T& entry)
    {
        if constexpr (std::is_same_v<T, std::string>)
            return entry.c_str();
        else
            return entry.first.c_str();
    }
};

template <class TContainer>
Containers::IConstValueIterator<const char*>* BuildTypeNamesIterator(const TContainer& container)
{
    return new Containers::TStdConstValueIterator<const char*, TContainer, CTypeNameOfKey>(container);
}

} // namespace Zorvik::GUI::Private
