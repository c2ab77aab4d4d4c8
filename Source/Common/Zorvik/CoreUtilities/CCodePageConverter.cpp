#include "Zorvik/CoreUtilities/CCodePageConverter.h"

#include <cstddef>

namespace Zorvik::CoreUtilities {

namespace {

constexpr char32_t kReplacement = 0xFFFD;

bool IsSupported(int codePage)
{
    return codePage == CCodePageConverter::kAnsiCodePage || codePage == CCodePageConverter::kUtf8CodePage;
}

bool IsContinuation(unsigned char c)
{
    return (c & 0xC0) == 0x80;
}

// Decodes one UTF-8 sequence at text; an invalid or truncated sequence yields U+FFFD and
// consumes one byte, as the system converters do.
char32_t DecodeOne(const unsigned char*& text)
{
    const unsigned char c = *text;
    int extra = 0;
    char32_t value = 0;
    char32_t minimum = 0;
    if (c < 0x80) {
        ++text;
        return c;
    } else if ((c & 0xE0) == 0xC0) {
        extra = 1, value = c & 0x1F, minimum = 0x80;
    } else if ((c & 0xF0) == 0xE0) {
        extra = 2, value = c & 0x0F, minimum = 0x800;
    } else if ((c & 0xF8) == 0xF0) {
        extra = 3, value = c & 0x07, minimum = 0x10000;
    } else {
        ++text;
        return kReplacement;
    }
    for (int i = 1; i <= extra; ++i) {
        if (!IsContinuation(text[i])) {
            ++text;
            return kReplacement;
        }
        value = (value << 6) | (text[i] & 0x3F);
    }
    if (value < minimum || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF)) {
        ++text;
        return kReplacement;
    }
    text += extra + 1;
    return value;
}

int EncodeOne(char32_t value, char* out)
{
    if (value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF)) {
        value = kReplacement;
    }
    if (value < 0x80) {
        out[0] = static_cast<char>(value);
        return 1;
    }
    if (value < 0x800) {
        out[0] = static_cast<char>(0xC0 | (value >> 6));
        out[1] = static_cast<char>(0x80 | (value & 0x3F));
        return 2;
    }
    if (value < 0x10000) {
        out[0] = static_cast<char>(0xE0 | (value >> 12));
        out[1] = static_cast<char>(0x80 | ((value >> 6) & 0x3F));
        out[2] = static_cast<char>(0x80 | (value & 0x3F));
        return 3;
    }
    out[0] = static_cast<char>(0xF0 | (value >> 18));
    out[1] = static_cast<char>(0x80 | ((value >> 12) & 0x3F));
    out[2] = static_cast<char>(0x80 | ((value >> 6) & 0x3F));
    out[3] = static_cast<char>(0x80 | (value & 0x3F));
    return 4;
}

// Grows a buffer to hold count elements and a terminating zero; buffers never shrink.
template <typename T>
T* Reserve(std::vector<T>& buffer, std::size_t count)
{
    if (buffer.size() < count + 1) {
        buffer.resize(count + 1);
    }
    buffer[count] = T(0);
    return buffer.data();
}

} // namespace

const wchar_t* CCodePageConverter::ToWide(int codePage, const char* text)
{
    if (text == nullptr || !IsSupported(codePage)) {
        return nullptr;
    }
    std::size_t count = 0;
    for (auto* p = reinterpret_cast<const unsigned char*>(text); *p != 0; ++count) {
        DecodeOne(p);
    }
    wchar_t* out = Reserve(m_wide, count);
    auto* p = reinterpret_cast<const unsigned char*>(text);
    for (std::size_t i = 0; i < count; ++i) {
        out[i] = static_cast<wchar_t>(DecodeOne(p));
    }
    return out;
}

const char* CCodePageConverter::ToMultiByte(int codePage, const wchar_t* text)
{
    if (text == nullptr || !IsSupported(codePage)) {
        return nullptr;
    }
    char scratch[4];
    std::size_t count = 0;
    for (const wchar_t* p = text; *p != 0; ++p) {
        count += static_cast<std::size_t>(EncodeOne(static_cast<char32_t>(*p), scratch));
    }
    char* out = Reserve(m_narrow, count);
    std::size_t at = 0;
    for (const wchar_t* p = text; *p != 0; ++p) {
        at += static_cast<std::size_t>(EncodeOne(static_cast<char32_t>(*p), out + at));
    }
    return out;
}

const char* CCodePageConverter::ConvertUtf8ToAnsi(const char* text)
{
    return ToMultiByte(kAnsiCodePage, ToWide(kUtf8CodePage, text));
}

const char* CCodePageConverter::ConvertAnsiToUtf8(const char* text)
{
    return ToMultiByte(kUtf8CodePage, ToWide(kAnsiCodePage, text));
}

const char* CCodePageConverter::ConvertWideToAnsi(const wchar_t* text)
{
    return ToMultiByte(kAnsiCodePage, text);
}

} // namespace Zorvik::CoreUtilities
