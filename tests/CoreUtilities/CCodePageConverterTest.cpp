/*
 * Checks conversions between the ANSI code page, UTF-8 and wide characters. ANSI text is handled
 * as UTF-8, so converting between those two only replaces invalid bytes with U+FFFD. Results live
 * in buffers that the converter reuses, so a result has to be read or copied before the next
 * conversion.
 */
#include "Zorvik/CoreUtilities/CCodePageConverter.h"

#include <gtest/gtest.h>

#include <string>

using Zorvik::CoreUtilities::CCodePageConverter;

TEST(CCodePageConverter, AnsiAndUtf8AreTheSameButAlwaysValid)
{
    struct Row { const char* what; const char* input; const char* expected; };
    // Invalid input is replaced byte by byte, not sequence by sequence: the two bytes of the
    // cut-off sequence give two U+FFFD, the three of the surrogate give three.
    const Row rows[] = {
        {"ascii", "Gain", "Gain"},
        {"empty", "", ""},
        {"two, three and four byte sequences", "\xc3\xa9\xe2\x82\xac\xf0\x9f\x8e\xb5", "\xc3\xa9\xe2\x82\xac\xf0\x9f\x8e\xb5"},
        {"a lone high byte becomes U+FFFD", "a\xe9z", "a\xef\xbf\xbdz"},
        {"a truncated sequence at the end", "a\xe2\x82", "a\xef\xbf\xbd\xef\xbf\xbd"},
        {"an overlong encoding", "\xc0\xaf", "\xef\xbf\xbd\xef\xbf\xbd"},
        {"an encoded surrogate", "\xed\xa0\x80", "\xef\xbf\xbd\xef\xbf\xbd\xef\xbf\xbd"},
    };
    CCodePageConverter converter;
    for (const Row& row : rows) {
        EXPECT_EQ(std::string(converter.ConvertAnsiToUtf8(row.input)), row.expected) << row.what;
        EXPECT_EQ(std::string(converter.ConvertUtf8ToAnsi(row.input)), row.expected) << row.what;
    }
    EXPECT_EQ(converter.ConvertAnsiToUtf8(nullptr), nullptr);
}

TEST(CCodePageConverter, WideConversions)
{
    CCodePageConverter converter;
    // Seven bytes become three wide characters, one per code point: two bytes for U+00E9, four for
    // U+1F3B5 and one for the exclamation mark.
    const wchar_t* wide = converter.ToWide(CCodePageConverter::kUtf8CodePage, "\xc3\xa9\xf0\x9f\x8e\xb5!");
    ASSERT_NE(wide, nullptr);
    EXPECT_EQ(std::wstring(wide), (std::wstring{L'\u00e9', static_cast<wchar_t>(0x1F3B5), L'!'}));

    // 0xD800 is a surrogate and 0x110000 lies just past the last code point, 0x10FFFF; each
    // becomes a single U+FFFD.
    const wchar_t invalid[] = {L'a', static_cast<wchar_t>(0xD800), static_cast<wchar_t>(0x110000), 0};
    EXPECT_EQ(std::string(converter.ConvertWideToAnsi(invalid)), "a\xef\xbf\xbd\xef\xbf\xbd");
    EXPECT_EQ(converter.ToWide(1252, "a"), nullptr) << "only the ANSI and UTF-8 code pages";
    EXPECT_EQ(converter.ToMultiByte(CCodePageConverter::kAnsiCodePage, nullptr), nullptr);
}

TEST(CCodePageConverter, BuffersAreReusedAndGrow)
{
    CCodePageConverter converter;
    const char* first = converter.ConvertAnsiToUtf8("a long enough text");
    const char* second = converter.ConvertAnsiToUtf8("short");
    EXPECT_EQ(first, second) << "a shorter result reuses the buffer";
    EXPECT_STREQ(second, "short");
    const std::string longer(1000, 'x');
    EXPECT_EQ(std::string(converter.ConvertAnsiToUtf8(longer.c_str())), longer);
}
