/*
 * Copies text into host buffers, leaving null or zero-sized ones untouched.
 */
#include "Platform/Vst2/Vst2Abi.h"

#include <cstring>

namespace Platform::Vst2 {

void CopyHostText(char* destination, const char* text, int bufferSize)
{
    if (destination == nullptr || bufferSize < 1)
        return;
    std::size_t length = text != nullptr ? std::strlen(text) : 0;
    // Keeps one byte for the zero: a size of 8 copies 7 characters at most.
    if (length > static_cast<std::size_t>(bufferSize - 1))
        length = static_cast<std::size_t>(bufferSize - 1);
    if (length > 0)
        std::memcpy(destination, text, length);
    destination[length] = 0;
}

} // namespace Platform::Vst2
