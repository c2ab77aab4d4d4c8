/*
 * Converts project identifiers and category numbers to and from text, and checks a packaged file's
 * bytes before they become a string. The parsers build their result in a local and write it out
 * only on success. GUIDs pass through the same byte swap in both directions, which works because
 * the swap is its own inverse.
 */
#include "PluginsFilters/QvyProjectCodes.h"

#include <cstring>

namespace PluginsFilters {

namespace {

// The position is the category number, so the order must stay; "Undefined" sits at 13, matching
// kQvyUndefinedCategory.
const char* const kQvyCategoryNames[kQvyCategoryCount] = {
    "Effect",     "Instrument", "MIDI Effect", "Analysis", "Dynamics",  "EQ",        "Filter",  "Distortion",
    "Delay",      "Reverb",     "Modulation",  "Utility",  "Generator", "Undefined", "Other"};

int HexDigitValue(char digit)
{
    if (digit >= '0' && digit <= '9')
        return digit - '0';
    if (digit >= 'a' && digit <= 'f')
        return digit - 'a' + 10;
    if (digit >= 'A' && digit <= 'F')
        return digit - 'A' + 10;
    return -1;
}

// The first three groups of a GUID are little-endian numbers in memory and big-endian in text.
void SwapGuidGroups(unsigned char (&bytes)[16])
{
    // Reverses one group in place: 33 22 11 00 becomes 00 11 22 33.
    auto reverse = [&bytes](int first, int count) {
        for (int i = 0; i < count / 2; ++i)
        {
            const unsigned char kept = bytes[first + i];
            bytes[first + i] = bytes[first + count - 1 - i];
            bytes[first + count - 1 - i] = kept;
        }
    };
    // Bytes 8 to 15 are a plain sequence in both forms and stay put.
    reverse(0, 4);
    reverse(4, 2);
    reverse(6, 2);
}

} // namespace

const char* GetQvyCategoryName(int category)
{
    return category >= 0 && category < kQvyCategoryCount ? kQvyCategoryNames[category] : nullptr;
}

int FindQvyCategory(const char* name)
{
    if (name == nullptr)
        return -1;
    for (int i = 0; i < kQvyCategoryCount; ++i)
    {
        if (std::strcmp(name, kQvyCategoryNames[i]) == 0)
            return i;
    }
    return -1;
}

// The code 0x41424344 gives "ABCD".
void FormatFourCharCode(std::uint32_t code, Zorvik::Core::CCharString& text)
{
    const char characters[5] = {static_cast<char>(code >> 24), static_cast<char>(code >> 16),
                                static_cast<char>(code >> 8), static_cast<char>(code), '\0'};
    text = characters;
}

bool ParseFourCharCode(const char* text, std::uint32_t& code)
{
    if (text == nullptr || std::strlen(text) != 4)
        return false;
    std::uint32_t value = 0;
    // The cast to unsigned char keeps a character above 0x7F from being sign-extended over the
    // bytes already shifted in.
    for (int i = 0; i < 4; ++i)
        value = (value << 8) | static_cast<unsigned char>(text[i]);
    code = value;
    return true;
}

void FormatGuidText(const unsigned char (&guid)[16], Zorvik::Core::CCharString& text)
{
    static const char kDigits[] = "0123456789ABCDEF";
    unsigned char ordered[16];
    std::memcpy(ordered, guid, sizeof ordered);
    SwapGuidGroups(ordered);
    char digits[33];
    for (int i = 0; i < 16; ++i)
    {
        digits[2 * i] = kDigits[ordered[i] >> 4];
        digits[2 * i + 1] = kDigits[ordered[i] & 0x0F];
    }
    digits[32] = '\0';
    text = digits;
}

bool ParseGuidText(const char* text, unsigned char (&guid)[16])
{
    if (text == nullptr || std::strlen(text) != 32)
        return false;
    unsigned char bytes[16];
    for (int i = 0; i < 16; ++i)
    {
        const int high = HexDigitValue(text[2 * i]);
        const int low = HexDigitValue(text[2 * i + 1]);
        if (high < 0 || low < 0)
            return false;
        // The digits "A5" give 10 * 16 + 5 = 165.
        bytes[i] = static_cast<unsigned char>(high * 16 + low);
    }
    SwapGuidGroups(bytes);
    std::memcpy(guid, bytes, sizeof bytes);
    return true;
}

bool ConvertPackagedProjectToText(const unsigned char* bytes, std::size_t size, Zorvik::Core::CCharString& text)
{
    static const unsigned char kByteOrderMark[3] = {0xEF, 0xBB, 0xBF};
    if (bytes == nullptr)
        return false;
    if (size >= 3 && std::memcmp(bytes, kByteOrderMark, 3) == 0)
    {
        bytes += 3;
        size -= 3;
    }
    // The size is tested before the first byte is read, so input holding just a byte-order mark is
    // refused here. The upper limit exists because the string's length is an int. Until this point
    // the caller's text is unchanged.
    if (size == 0 || size > static_cast<std::size_t>(INT32_MAX) || bytes[0] != '<' ||
        std::memchr(bytes, '\0', size) != nullptr)
        return false;
    text.Clear();
    text.Append(reinterpret_cast<const char*>(bytes), static_cast<int>(size));
    // A shorter length means the string did not take all the bytes, which counts as failure.
    return text.GetLength() == static_cast<int>(size);
}

} // namespace PluginsFilters
