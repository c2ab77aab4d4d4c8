#include "Zorvik/CoreUtilities/HashCString.h"

#include <cstring>

namespace Zorvik::CoreUtilities {

namespace {
constexpr std::uint64_t kOffsetBasis = 0xcbf29ce484222325ULL;
constexpr std::uint64_t kPrime = 0x100000001b3ULL;
} // namespace

std::uint64_t HashText(const char* text)
{
    std::uint64_t hash = kOffsetBasis;
    if (text == nullptr)
        return hash;
    for (const unsigned char* p = reinterpret_cast<const unsigned char*>(text); *p != 0; ++p)
        hash = (hash ^ *p) * kPrime;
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
