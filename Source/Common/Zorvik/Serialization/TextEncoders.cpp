/*
 * Turns bytes into Base64, hexadecimal or escaped XML text, and standard Base64 back into bytes.
 * Both Base64 encoders share one loop and differ by alphabet and padding. The decoders share one
 * group walker: it runs first without an output to check the text and count its bytes, and runs
 * again to write them once the whole text has passed. No state is kept between calls.
 */
#include "Zorvik/Serialization/TextEncoders.h"

#include <cstdio>
#include <cstring>
#include <string>

namespace Zorvik::Serialization {

namespace {

constexpr char kStandardAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
constexpr char kNameAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789._";
constexpr char kHexDigits[] = "0123456789ABCDEF";
// Lies just past the 6-bit values 0 to 63, so padding can't be mistaken for a decoded character.
constexpr unsigned char kPadding = 64;
constexpr unsigned char kInvalid = 255;

// With padding, the first padding position of the last group ends a name-alphabet text
// and is "=" in the standard one.
char* EncodeBase64With(const char* alphabet, bool pad, const unsigned char* data, std::size_t size)
{
    if (data == nullptr) {
        size = 0;
    }
    // Rounds up to whole groups: 4 bytes give 4 * 2 + 1 = 9 characters. Without padding the text
    // may end earlier, and the array is then larger than needed.
    char* out = new char[4 * ((size + 2) / 3) + 1];
    char* p = out;
    for (std::size_t i = 0; i < size; i += 3) {
        const std::size_t left = size - i;
        const unsigned b0 = data[i];
        // Missing bytes count as zero, which fills the unused low bits of the last character: the
        // single byte 0x41 gives the values 16 and 16, so "QQ==" with padding and "QQ" without.
        const unsigned b1 = left > 1 ? data[i + 1] : 0;
        const unsigned b2 = left > 2 ? data[i + 2] : 0;
        *p++ = alphabet[b0 >> 2];
        *p++ = alphabet[((b0 & 3) << 4) | (b1 >> 4)];
        if (left > 1) {
            *p++ = alphabet[((b1 & 15) << 2) | (b2 >> 6)];
        } else if (pad) {
            *p++ = '=';
        }
        if (left > 2) {
            *p++ = alphabet[b2 & 63];
        } else if (pad) {
            *p++ = '=';
        }
    }
    *p = '\0';
    return out;
}

// Knows the standard alphabet only: the "." and "_" of the name alphabet come back as kInvalid.
unsigned char DecodeValue(unsigned char c)
{
    if (c >= 'A' && c <= 'Z') return static_cast<unsigned char>(c - 'A');
    if (c >= 'a' && c <= 'z') return static_cast<unsigned char>(c - 'a' + 26);
    if (c >= '0' && c <= '9') return static_cast<unsigned char>(c - '0' + 52);
    if (c == '+') return 62;
    if (c == '/') return 63;
    if (c == '=') return kPadding;
    return kInvalid;
}

// Walks the groups of four characters, checking every character and the place of padding
// ("==" or "=" only at the end of a group); writes the bytes when out is set. Padding may end
// any group, not only the last, so concatenated encodings decode.
bool DecodeGroups(const char* text, std::size_t length, unsigned char* out, std::size_t* decoded)
{
    // Length 0 passes, so an empty text succeeds with a count of 0.
    if (text == nullptr || length % 4 != 0) {
        return false;
    }
    std::size_t count = 0;
    for (std::size_t i = 0; i < length; i += 4) {
        unsigned char c[4];
        for (int k = 0; k < 4; ++k) {
            c[k] = DecodeValue(static_cast<unsigned char>(text[i + k]));
            if (c[k] == kInvalid) {
                return false;
            }
        }
        // "QQ==" and "QUI=" pass; "QQ=A" fails because a character follows the padding.
        if (c[0] == kPadding || c[1] == kPadding || (c[2] == kPadding && c[3] != kPadding)) {
            return false;
        }
        const int bytes = c[3] != kPadding ? 3 : (c[2] != kPadding ? 2 : 1);
        if (out != nullptr) {
            // The casts drop the bits shifted above the byte. "QUI=" has the values 16, 20 and 8:
            // 64 | 1 gives 65, then 2 | 64 gives 66. Bits left over in the last character before
            // padding are ignored, not checked.
            out[count] = static_cast<unsigned char>((c[0] << 2) | ((c[1] >> 4) & 3));
            if (bytes > 1) out[count + 1] = static_cast<unsigned char>(((c[2] >> 2) & 15) | (c[1] << 4));
            if (bytes > 2) out[count + 2] = static_cast<unsigned char>((c[3] & 63) | (c[2] << 6));
        }
        count += static_cast<std::size_t>(bytes);
    }
    *decoded = count;
    return true;
}

bool IsHexDigit(char c)
{
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
}

// Length of a well-formed hexadecimal character reference at text ("&#x" digits ";"), or 0.
std::size_t CharacterReferenceLength(const char* text)
{
    // The comparison stops at a terminating zero, so a text ending in "&" is not read past its
    // end.
    if (std::strncmp(text, "&#x", 3) != 0) {
        return 0;
    }
    std::size_t n = 3;
    while (IsHexDigit(text[n])) {
        ++n;
    }
    // "&#x41;" gives 6; "&#x;" gives 0 because n never moved past 3. The value of the digits is
    // not checked.
    return (n > 3 && text[n] == ';') ? n + 1 : 0;
}

} // namespace

char* EncodeBase64(const unsigned char* data, std::size_t size)
{
    return EncodeBase64With(kStandardAlphabet, true, data, size);
}

char* EncodeBase64Name(const char* data, std::size_t size)
{
    return EncodeBase64With(kNameAlphabet, false, reinterpret_cast<const unsigned char*>(data), size);
}

// The output needs room for 2 * size characters and must not overlap the data, or bytes would be
// overwritten before they are read.
std::size_t EncodeHex(char* out, const void* data, std::size_t size)
{
    const auto* bytes = static_cast<const unsigned char*>(data);
    for (std::size_t i = 0; i < size; ++i) {
        out[2 * i] = kHexDigits[bytes[i] >> 4];
        out[2 * i + 1] = kHexDigits[bytes[i] & 15];
    }
    return 2 * size;
}

char* EscapeXmlText(const char* text)
{
    if (text == nullptr || *text == '\0') {
        return nullptr;
    }
    std::string out;
    for (const char* p = text; *p != '\0';) {
        // Unsigned, so that bytes from 0x80 up, as in UTF-8 sequences, don't turn negative and
        // fall into the control character branch.
        const auto c = static_cast<unsigned char>(*p);
        if (c < 32) {
            // A tab becomes "&#x09;": six characters and the zero fit in the eight.
            char code[8];
            std::snprintf(code, sizeof code, "&#x%02X;", c);
            out += code;
        } else if (c == '"') {
            out += "&quot;";
        } else if (c == '\'') {
            out += "&apos;";
        } else if (c == '<') {
            out += "&lt;";
        } else if (c == '>') {
            out += "&gt;";
        } else if (c == '&') {
            // Keeps an existing reference from being escaped twice. Named ones are not recognized:
            // "&amp;" becomes "&amp;amp;".
            const std::size_t reference = CharacterReferenceLength(p);
            if (reference > 0) {
                out.append(p, reference);
                p += reference;
                // p already stands after the reference, so the step at the end of the loop must be
                // skipped.
                continue;
            }
            out += "&amp;";
        } else {
            out += static_cast<char>(c);
        }
        ++p;
    }
    char* result = new char[out.size() + 1];
    std::memcpy(result, out.c_str(), out.size() + 1);
    return result;
}

void* DecodeBase64(const char* text, std::size_t* size)
{
    std::size_t decoded = 0;
    const std::size_t length = text != nullptr ? std::strlen(text) : 0;
    // The first pass only checks and counts, so a refused text allocates nothing.
    if (!DecodeGroups(text, length, nullptr, &decoded)) {
        return nullptr;
    }
    // An empty text gets a zero-length array, which is not null and so stays distinct from a
    // failure.
    auto* block = new unsigned char[decoded];
    DecodeGroups(text, length, block, &decoded);
    *size = decoded;
    return block;
}

void* DecodeBase64(const char* text, int* size)
{
    std::size_t decoded = 0;
    void* block = DecodeBase64(text, &decoded);
    *size = block != nullptr ? static_cast<int>(decoded) : 0;
    return block;
}

std::size_t DecodeBase64To(void* buffer, const char* text)
{
    // Checked whole before the first byte is written: the buffer was sized for a valid text.
    std::size_t decoded = 0;
    const std::size_t length = text != nullptr ? std::strlen(text) : 0;
    if (!DecodeGroups(text, length, nullptr, &decoded)) {
        return 0;
    }
    DecodeGroups(text, length, static_cast<unsigned char*>(buffer), &decoded);
    return decoded;
}

// Goes by length, not by a terminating zero, so part of a longer text can be measured. An empty
// text also gives 0, so the result alone doesn't tell it from a refused one.
std::size_t GetDecodedBase64Size(const char* text, std::size_t length)
{
    std::size_t decoded = 0;
    return DecodeGroups(text, length, nullptr, &decoded) ? decoded : 0;
}

} // namespace Zorvik::Serialization
