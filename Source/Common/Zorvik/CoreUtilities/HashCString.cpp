#include "Zorvik/CoreUtilities/HashCString.h"

#include <cstring>

namespace Zorvik::CoreUtilities {

std::uint64_t HashText(const char* text)
{
    std::uint64_t hash = kTextHashOffsetBasis;
    if (text == nullptr)
        return hash;
    for (const unsigned char* p = reinterpret_cast<const unsigned char*>(text); *p != 0; ++p)
        hash = (hash ^ *p) * kTextHashPrime;
    return hash;
}

bool CCharEquals::operator()(const char* a, const char* b) const
{
    if (a == b)
        return true;
    if (a == nullptr || b == nullptr)
        return false;
    return std::strcmp(a, b) == 0;
}

} // namespace Zorvik::CoreUtilities
