/*
 * Gives the null-tolerant side of text keys: hashing and comparing by content.
 */
#include "Zorvik/CoreUtilities/HashCString.h"

#include <cstring>

namespace Zorvik::CoreUtilities {

std::uint64_t HashText(const char* text)
{
    // The explicit string_view picks the inline overload; a plain pointer would call this function
    // again.
    return HashText(std::string_view(text != nullptr ? text : ""));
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
