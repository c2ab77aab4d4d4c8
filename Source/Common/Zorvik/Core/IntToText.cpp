/*
 * Formats the number in a stack buffer, then assigns it to the output.
 */
#include "Zorvik/Core/IntToText.h"

#include <charconv>

namespace Zorvik::Core {

void IntToText(int value, CCharString& output, bool allowShrink)
{
    char digits[16];
    // One byte is held back because to_chars writes no terminating zero; the longest int text
    // takes 11 characters.
    const std::to_chars_result result = std::to_chars(digits, digits + sizeof digits - 1, value);
    if (result.ec != std::errc())
        return;
    *result.ptr = '\0';
    output.Assign(digits, allowShrink);
}

} // namespace Zorvik::Core
