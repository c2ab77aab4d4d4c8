#pragma once

#include "Zorvik/Core/CCharString.h"
#include "Zorvik/CoreUtilities/HashCString.h"

#include <cstddef>

namespace Zorvik::CoreUtilities {

// Hash and equality of CCharString keys: the same hash as HashCString over the text, and
// exact byte comparison (letter case matters).
struct CCharStringHash {
    std::size_t operator()(const Core::CCharString& key) const { return std::size_t(HashText(key.GetString())); }
};

struct CCharStringEquals {
    bool operator()(const Core::CCharString& a, const Core::CCharString& b) const
    {
        return CCharEquals()(a.GetString(), b.GetString());
    }
};

} // namespace Zorvik::CoreUtilities
