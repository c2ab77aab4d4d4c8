#pragma once

#include <cstddef>

// Encoders and decoders of the stored formats. Every text or block returned is a new array
// that the caller frees with array delete.
namespace Zorvik::Serialization {

// Standard Base64 with "=" padding: 4 * ceil(size / 3) characters and a terminating zero.
char* EncodeBase64(const unsigned char* data, std::size_t size);

// Base64 over "A-Za-z0-9._" without padding, so the text is usable as an XML name.
char* EncodeBase64Name(const char* data, std::size_t size);

// Two upper-case hexadecimal digits per byte, high half first, no terminating zero.
// Returns 2 * size.
std::size_t EncodeHex(char* out, const void* data, std::size_t size);

// The text escaped for XML attribute and element text; null for a null or empty text.
// Well-formed hexadecimal character references ("&#x41;") pass through unchanged.
char* EscapeXmlText(const char* text);

// Standard Base64 to a block of exactly the decoded size. Null for a null text, a length that
// is not a multiple of 4, or a character outside the alphabet or padding out of place
// (size then untouched). An empty text gives an empty block and size 0.
void* DecodeBase64(const char* text, std::size_t* size);

// The same; on failure the size becomes 0.
void* DecodeBase64(const char* text, int* size);

// Decodes into the caller's buffer of at least GetDecodedBase64Size bytes and returns that size;
// 0 for a text that DecodeBase64 refuses.
std::size_t DecodeBase64To(void* buffer, const char* text);

// The decoded size of the first length characters; 0 for a text that DecodeBase64 refuses.
std::size_t GetDecodedBase64Size(const char* text, std::size_t length);

} // namespace Zorvik::Serialization
