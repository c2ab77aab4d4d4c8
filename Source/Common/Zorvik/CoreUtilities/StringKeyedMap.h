#pragma once

#include "Zorvik/CoreUtilities/HashCString.h"

#include <boost/unordered_map.hpp>

namespace Zorvik::CoreUtilities {

// A hash map keyed by zero-terminated texts; with the helpers below its keys are private
// heap copies (array-allocated) that the map's owner frees.
template <class V>
using TStringKeyedMap = boost::unordered_map<const char*, V, HashCString, CCharEquals>;

// Frees every key copy and empties the map; the mapped values are the caller's to release first.
template <class Map>
void ClearStringKeyedMap(Map& map)
{
    for (auto& entry : map)
        delete[] entry.first;
    map.clear();
}

// Empties the map as ClearStringKeyedMap does and gives back its bucket array.
template <class Map>
void DestroyStringKeyedMap(Map& map)
{
    ClearStringKeyedMap(map);
    Map().swap(map);
}

} // namespace Zorvik::CoreUtilities
