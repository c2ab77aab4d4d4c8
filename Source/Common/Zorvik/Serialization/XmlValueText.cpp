/*
 * Converts numbers and booleans to text and back with to_chars and from_chars, which ignore the
 * locale, so the decimal separator is the same everywhere. The parsers share ParseNumber and set
 * their output only on success. The XML name check stands apart and works byte by byte, without
 * decoding UTF-8.
 */
#include "Zorvik/Serialization/XmlValueText.h"

#include <charconv>
#include <cstring>
#include <system_error>
#include <type_traits>

namespace Zorvik::Serialization {

namespace {

template <typename T> std::string FormatInteger(T value)
{
    // The longest 64-bit integer takes 20 characters with its sign. to_chars adds no terminating
    // zero, so the string is built from the end pointer.
    char text[24];
    const auto result = std::to_chars(text, text + sizeof text, value);
    return std::string(text, result.ptr);
}

std::string FormatReal(double value, int precision)
{
    char text[40];
    const auto result = std::to_chars(text, text + sizeof text, value, std::chars_format::general, precision);
    return std::string(text, result.ptr);
}

const char* SkipToNumber(const char* text)
{
    while (*text == ' ' || (*text >= '\t' && *text <= '\r')) {
        ++text;
    }
    // from_chars skips neither blanks nor a plus sign. The plus stays in "+-5", which makes the
    // parse fail instead of giving -5.
    if (*text == '+' && text[1] != '-') {
        ++text;
    }
    return text;
}

template <typename T> bool ParseNumber(const char* text, T* value)
{
    if (text == nullptr) {
        return false;
    }
    const char* start = SkipToNumber(text);
    T parsed{};
    std::from_chars_result result;
    if constexpr (std::is_floating_point_v<T>) {
        result = std::from_chars(start, start + std::strlen(start), parsed, std::chars_format::general);
    } else {
        result = std::from_chars(start, start + std::strlen(start), parsed);
    }
    // Also catches a number out of range for T. Text after the number is not looked at: "12 mm"
    // gives 12.
    if (result.ec != std::errc()) {
        return false;
    }
    *value = parsed;
    return true;
}

bool IsNameStartChar(unsigned char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_' || c == ':' || c >= 0x80;
}

bool IsNameChar(unsigned char c)
{
    return IsNameStartChar(c) || (c >= '0' && c <= '9') || c == '.' || c == '-';
}

} // namespace

std::string FormatValueText(int value) { return FormatInteger(value); }
std::string FormatValueText(std::int64_t value) { return FormatInteger(value); }
std::string FormatValueText(bool value) { return value ? "1" : "0"; }
// Nine significant digits identify any float and 17 any double, so 11 and 20 are enough to read
// the same value back.
std::string FormatValueText(float value) { return FormatReal(static_cast<double>(value), 11); }
std::string FormatValueText(double value) { return FormatReal(value, 20); }

bool ParseValueText(const char* text, int* value) { return ParseNumber(text, value); }
bool ParseValueText(const char* text, std::int64_t* value) { return ParseNumber(text, value); }
bool ParseValueText(const char* text, float* value) { return ParseNumber(text, value); }
bool ParseValueText(const char* text, double* value) { return ParseNumber(text, value); }

bool ParseValueText(const char* text, bool* value)
{
    long parsed = 0;
    // "1" and "+1" are true and "0" is false; "2" and "true" are refused.
    if (!ParseNumber(text, &parsed) || (parsed != 0 && parsed != 1)) {
        return false;
    }
    *value = parsed == 1;
    return true;
}

bool IsXmlName(const char* name)
{
    // An empty name fails here, since its terminating zero is no start character; the loop can
    // therefore begin at the second byte.
    if (name == nullptr || !IsNameStartChar(static_cast<unsigned char>(*name))) {
        return false;
    }
    for (const char* p = name + 1; *p != '\0'; ++p) {
        if (!IsNameChar(static_cast<unsigned char>(*p))) {
            return false;
        }
    }
    return true;
}

} // namespace Zorvik::Serialization
