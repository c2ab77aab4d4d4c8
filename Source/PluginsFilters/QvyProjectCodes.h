#pragma once

#include "Zorvik/Core/CCharString.h"

#include <cstddef>
#include <cstdint>

// The text forms of the packaged project's identifiers and category names.
namespace PluginsFilters {

// Product category names, by category number.
constexpr int kQvyCategoryCount = 15;
constexpr int kQvyUndefinedCategory = 13;
// The name of a category number; null outside 0..14.
const char* GetQvyCategoryName(int category);
// The number of a name, compared exactly; -1 for a name not in the table.
int FindQvyCategory(const char* name);

// A four-character code, first character in the most significant byte. Reading takes exactly
// four characters and fails on any other length, leaving the code alone.
void FormatFourCharCode(std::uint32_t code, Zorvik::Core::CCharString& text);
bool ParseFourCharCode(const char* text, std::uint32_t& code);

// A GUID in its in-memory layout (a 32-bit and two 16-bit little-endian numbers, then 8 bytes)
// as the 32 upper-case hexadecimal digits of its usual textual order.
void FormatGuidText(const unsigned char (&guid)[16], Zorvik::Core::CCharString& text);
// Exactly 32 hexadecimal digits of either case; anything else fails and leaves the GUID alone.
bool ParseGuidText(const char* text, unsigned char (&guid)[16]);

// The packaged project file's bytes as the project's XML text: UTF-8, an optional byte-order
// mark dropped. Empty input, a zero byte, or a text that does not start with "<" are refused.
bool ConvertPackagedProjectToText(const unsigned char* bytes, std::size_t size, Zorvik::Core::CCharString& text);

} // namespace PluginsFilters
