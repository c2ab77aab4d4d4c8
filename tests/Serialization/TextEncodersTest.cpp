/*
 * Runs tables of inputs through the Base64, hexadecimal and XML text encoders and through the
 * Base64 decoders. Encoders that allocate return an array the caller must free, which Take does
 * while turning it into a string. Each decoding row goes through all four entry points: two
 * allocating overloads that differ in their size type, the size calculation, and decoding into a
 * buffer of the caller.
 */
#include "Zorvik/Serialization/TextEncoders.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>

using namespace Zorvik::Serialization;

namespace {

std::string Take(char* text)
{
    // The returned string is built before the array is freed. A null gets its own text so that it
    // cannot be mistaken for an empty result.
    std::unique_ptr<char[]> owned(text);
    return text ? std::string(text) : std::string("<null>");
}

} // namespace

TEST(TextEncoders, Base64InBothAlphabets)
{
    struct Row { const char* what; std::string input; const char* standard; const char* name; };
    // The bytes FB FF BF split into the six-bit indices 62, 63, 62, 63, which gives "+/+/" in the
    // standard alphabet and "._._" in the name alphabet. The name form also drops the padding.
    const Row rows[] = {
        {"a full group", "abc", "YWJj", "YWJj"},
        {"two bytes pad once / end after 3", "ab", "YWI=", "YWI"},
        {"one byte pads twice / ends after 2", "a", "YQ==", "YQ"},
        {"empty input", "", "", ""},
        {"indices 62 and 63 differ by alphabet", "\xfb\xff\xbf", "+/+/", "._._"},
        {"zero bytes are data", std::string("\0\0", 2), "AAA=", "AAA"},
    };
    for (const Row& row : rows) {
        const auto* bytes = reinterpret_cast<const unsigned char*>(row.input.data());
        EXPECT_EQ(Take(EncodeBase64(bytes, row.input.size())), row.standard) << row.what;
        EXPECT_EQ(Take(EncodeBase64Name(row.input.data(), row.input.size())), row.name) << row.what;
    }
}

TEST(TextEncoders, HexIsUpperCaseHighHalfFirstWithoutTerminator)
{
    const unsigned char bytes[] = {0x00, 0xAB, 0x7F};
    // Seven marks and a terminator fill the array. Three bytes become six digits, so the seventh
    // mark survives and proves that no terminator was written.
    char out[8] = "#######";
    EXPECT_EQ(EncodeHex(out, bytes, 3), 6u);
    EXPECT_EQ(std::string(out), "00AB7F#");
}

TEST(TextEncoders, XmlEscaping)
{
    struct Row { const char* what; const char* input; const char* expected; };
    // An ampersand is left alone when it starts a complete hexadecimal reference: "&#x", at least
    // one hex digit, then a semicolon. Otherwise it is escaped like the other markup characters.
    const Row rows[] = {
        {"markup characters", "a\"b'c<d>e&f", "a&quot;b&apos;c&lt;d&gt;e&amp;f"},
        {"control codes as two upper-case digits", "\t\n\x1f", "&#x09;&#x0A;&#x1F;"},
        {"character reference passes", "x&#x41;y", "x&#x41;y"},
        {"long reference passes", "&#x1F600;", "&#x1F600;"},
        {"high bytes are copied", "\xc3\xa9", "\xc3\xa9"},
        {"reference without digits", "&#x;", "&amp;#x;"},
        {"reference without semicolon", "&#x41", "&amp;#x41"},
        {"no raw < behind an unfinished reference", "&#x<b>;", "&amp;#x&lt;b&gt;;"},
        {"non-hex digit ends the reference", "&#x4g;", "&amp;#x4g;"},
        {"bare ampersand at the end", "a&", "a&amp;"},
        {"decimal reference is escaped", "&#65;", "&amp;#65;"},
    };
    for (const Row& row : rows) {
        EXPECT_EQ(Take(EscapeXmlText(row.input)), row.expected) << row.what;
    }
    // Empty and null input both give null rather than an allocated empty string, so callers have
    // to handle null.
    EXPECT_EQ(EscapeXmlText(""), nullptr);
    EXPECT_EQ(EscapeXmlText(nullptr), nullptr);
}

TEST(TextEncoders, Base64Decoding)
{
    struct Row { const char* what; const char* input; bool ok; std::string bytes; };
    const Row rows[] = {
        {"one byte", "YQ==", true, "a"},
        {"two bytes", "YWI=", true, "ab"},
        {"full group", "YWJj", true, "abc"},
        {"empty text", "", true, ""},
        {"both alphabets' common part", "+/+/", true, "\xfb\xff\xbf"},
        {"padding ends each group", "YQ==YQ==", true, "aa"},
        {"length not a multiple of 4", "YQ=", false, ""},
        {"character outside the alphabet", "YW J", false, ""},
        {"name alphabet is not standard", "._._", false, ""},
        {"code above 127", "YW\xc3\xa9", false, ""},
        {"padding in first place", "=AAA", false, ""},
        {"padding in second place", "Y=AA", false, ""},
        {"data after padding in a group", "YQ=A", false, ""},
    };
    for (const Row& row : rows) {
        std::size_t size = 99;
        std::unique_ptr<unsigned char[]> block(static_cast<unsigned char*>(DecodeBase64(row.input, &size)));
        // Empty text is valid and gives a block that is not null with size 0, which sets it apart
        // from a failure.
        EXPECT_EQ(block != nullptr, row.ok) << row.what;
        if (row.ok) {
            ASSERT_EQ(size, row.bytes.size()) << row.what;
            EXPECT_EQ(std::string(reinterpret_cast<char*>(block.get()), size), row.bytes) << row.what;
        } else {
            EXPECT_EQ(size, 99u) << row.what << ": size untouched";
        }

        int intSize = 99;
        // On failure this overload sets the size to 0, whereas the size_t overload leaves it as it
        // was.
        std::unique_ptr<unsigned char[]> second(static_cast<unsigned char*>(DecodeBase64(row.input, &intSize)));
        EXPECT_EQ(intSize, row.ok ? static_cast<int>(row.bytes.size()) : 0) << row.what;

        // A result of 0 stands for empty as well as for invalid text, so the size alone cannot
        // tell them apart.
        const std::size_t expected = GetDecodedBase64Size(row.input, std::string(row.input).size());
        EXPECT_EQ(expected, row.ok ? row.bytes.size() : 0u) << row.what;
        unsigned char out[8] = {};
        EXPECT_EQ(DecodeBase64To(out, row.input), expected) << row.what;
        EXPECT_EQ(std::string(reinterpret_cast<char*>(out), expected), row.ok ? row.bytes : "") << row.what;
    }
    std::size_t size = 5;
    EXPECT_EQ(DecodeBase64(nullptr, &size), nullptr);
    EXPECT_EQ(size, 5u);
    EXPECT_EQ(DecodeBase64To(nullptr, nullptr), 0u);
}

TEST(TextEncoders, InvalidTextWritesNothingIntoTheCallersBuffer)
{
    unsigned char out[4] = {1, 2, 3, 4};
    // The first group is valid and would store 97 for 'a'. The byte stays 1, so the whole text is
    // checked before anything is written.
    EXPECT_EQ(DecodeBase64To(out, "YWJj####"), 0u);
    EXPECT_EQ(out[0], 1);
}

TEST(TextEncoders, Base64RoundTripOfEveryByte)
{
    unsigned char bytes[256];
    for (int i = 0; i < 256; ++i) {
        bytes[i] = static_cast<unsigned char>(i);
    }
    // Divided by 3 these lengths leave 1, 2, 0 and 1, which covers two, one and no padding
    // characters.
    for (std::size_t length : {253u, 254u, 255u, 256u}) {
        std::unique_ptr<char[]> text(EncodeBase64(bytes, length));
        std::size_t size = 0;
        std::unique_ptr<unsigned char[]> back(static_cast<unsigned char*>(DecodeBase64(text.get(), &size)));
        ASSERT_EQ(size, length);
        EXPECT_EQ(0, std::memcmp(back.get(), bytes, length));
    }
}
