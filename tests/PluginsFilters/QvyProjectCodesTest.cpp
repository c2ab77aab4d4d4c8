/*
 * Checks the conversions between a project's textual codes and their binary forms: GUIDs, category
 * names, four-character codes, and packaged project bytes that become XML text. The last two tests
 * combine them by reading an identifiers element from XML and writing it back. Failure cases start
 * from a known value in the target, so that they also show that a refused input leaves the target
 * as it was.
 */
#include "PluginsFilters/CQvyIdentification.h"
#include "PluginsFilters/QvyProjectCodes.h"
#include "Zorvik/Serialization/CXmlDataObject.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

using namespace PluginsFilters;
using Zorvik::Core::CCharString;

namespace {

// The in-memory bytes of {01234567-89AB-CDEF-0123-456789ABCDEF}.
const unsigned char kQvyTestGuid[16] = {0x67, 0x45, 0x23, 0x01, 0xAB, 0x89, 0xEF, 0xCD,
                                        0x01, 0x23, 0x45, 0x67, 0x89, 0xAB, 0xCD, 0xEF};

// One GUID text, whether it should parse, and the message shown when the expectation fails.
struct CGuidTextCase {
    const char* text;
    bool parses;
    const char* shows;
};

// The accepted form is exactly 32 hexadecimal digits in either case, without dashes or braces.
// Each accepted row must give the bytes of kQvyTestGuid, whose first three fields are stored with
// their low byte first: 01234567 becomes 67 45 23 01, while the last eight bytes keep the order of
// the text.
const CGuidTextCase kGuidTextCases[] = {
    {"0123456789ABCDEF0123456789ABCDEF", true, "upper case in textual order"},
    {"0123456789abcdef0123456789abcdef", true, "lower case reads the same"},
    {"0123456789ABCDEF0123456789ABCDEG", false, "a digit that is not hexadecimal fails"},
    {"0123456789ABCDEF0123456789ABCD-F", false, "a dash inside fails"},
    {"0123456789ABCDEF0123456789ABCDE", false, "31 digits fail"},
    {"0123456789ABCDEF0123456789ABCDEF0", false, "33 digits fail"},
    {"", false, "an empty text fails"},
};

TEST(QvyProjectCodes, GuidTextsParseOnlyWhenWellFormed)
{
    for (const CGuidTextCase& row : kGuidTextCases)
    {
        unsigned char guid[16];
        // A fill pattern that the test GUID does not contain, so that a write to the first byte by
        // a failing parse shows up.
        std::memset(guid, 0x5A, sizeof guid);
        EXPECT_EQ(row.parses, ParseGuidText(row.text, guid)) << row.shows;
        if (row.parses)
            EXPECT_EQ(0, std::memcmp(kQvyTestGuid, guid, 16)) << row.shows;
        else
            EXPECT_EQ(0x5A, guid[0]) << row.shows << ": the GUID is left alone";
    }
    CCharString text;
    FormatGuidText(kQvyTestGuid, text);
    EXPECT_STREQ("0123456789ABCDEF0123456789ABCDEF", text.GetString());
}

TEST(QvyProjectCodes, CategoriesAndFourCharacterCodes)
{
    // The lookup returns the index of the name and compares case; -1 means not found. In the other
    // direction an index without a name, here 15 or -1, gives null.
    EXPECT_EQ(0, FindQvyCategory("Effect"));
    EXPECT_EQ(-1, FindQvyCategory("effect")) << "case matters";
    EXPECT_EQ(2, FindQvyCategory("MIDI Effect"));
    EXPECT_EQ(14, FindQvyCategory("Other"));
    EXPECT_STREQ("Undefined", GetQvyCategoryName(kQvyUndefinedCategory));
    EXPECT_EQ(nullptr, GetQvyCategoryName(15));
    EXPECT_EQ(nullptr, GetQvyCategoryName(-1));

    // The first character goes into the highest byte: 'Q' 0x51, 'v' 0x76, 'y' 0x79 and '1' 0x31
    // give 0x51767931. Texts of two or five characters are refused and the code keeps its earlier
    // value, as the last check confirms.
    std::uint32_t code = 7;
    EXPECT_TRUE(ParseFourCharCode("Qvy1", code));
    EXPECT_EQ(0x51767931u, code);
    CCharString text;
    FormatFourCharCode(code, text);
    EXPECT_STREQ("Qvy1", text.GetString());
    EXPECT_FALSE(ParseFourCharCode("AB", code));
    EXPECT_FALSE(ParseFourCharCode("ABCDE", code));
    EXPECT_EQ(0x51767931u, code);
}

// The input is a std::string rather than a char pointer, so that it carries its length past an
// embedded zero byte.
struct CProjectBytesCase {
    std::string bytes;
    bool converts;
    const char* text;
    const char* shows;
};

TEST(QvyProjectCodes, ProjectBytesBecomeTextOnlyWhenTheyAreXml)
{
    // The explicit length 9 counts the seven characters of "<Root/>", the zero byte and the x
    // after it; without it the string would end at the zero and the row would test plain XML.
    const CProjectBytesCase cases[] = {
        {"<Root/>", true, "<Root/>", "plain UTF-8 XML"},
        {"\xEF\xBB\xBF<Root/>", true, "<Root/>", "a byte-order mark is dropped"},
        {"", false, "", "empty input"},
        {"\xEF\xBB\xBF", false, "", "only a byte-order mark"},
        {std::string("<Root/>\0x", 9), false, "", "an embedded zero byte"},
        {"PK\x03\x04<Root/>", false, "", "something that is not an XML document"},
        {" <Root/>", false, "", "the text must start with the document"},
    };
    for (const CProjectBytesCase& row : cases)
    {
        // The text starts as "kept" so that a refused conversion can be told from one that empties
        // its target.
        CCharString text("kept");
        const bool converted = ConvertPackagedProjectToText(reinterpret_cast<const unsigned char*>(row.bytes.data()),
                                                            row.bytes.size(), text);
        EXPECT_EQ(row.converts, converted) << row.shows;
        EXPECT_STREQ(row.converts ? row.text : "kept", text.GetString()) << row.shows;
    }
}

TEST(QvyProjectCodes, IdentifiersReadAndWriteAsAnObject)
{
    Zorvik::Serialization::CXmlDataObject xml("Root", 0);
    ASSERT_TRUE(xml.LoadFromText("<Root><identifiers identifier=\"Qvy1\" guid=\"0123456789abcdef0123456789abcdef\" "
                                 "manufacturer_appleID=\"Tarn\" manufacturer_avidID=\"TwAu\" "
                                 "manufacturer_reverse_id=\"com.tarnwick\"/></Root>",
                                 SIZE_MAX));
    CQvyIdentification read;
    EXPECT_TRUE(ReadIdentifiers(xml, "identifiers", read));
    EXPECT_EQ(0x51767931u, read.identifier);
    EXPECT_EQ(0, std::memcmp(kQvyTestGuid, read.guid, 16));
    EXPECT_STREQ("com.tarnwick", read.reverseId.GetString());

    // The round trip writes what was just read and reads it again, so a field lost on either side
    // shows as a difference.
    Zorvik::Serialization::CXmlDataObject written("Root", 0);
    ASSERT_TRUE(WriteIdentifiers(written, "identifiers", read));
    CQvyIdentification back;
    EXPECT_TRUE(ReadIdentifiers(written, "identifiers", back));
    EXPECT_EQ(read.appleId, back.appleId);
    EXPECT_EQ(read.avidId, back.avidId);
    char* text = nullptr;
    // The saved text is an array that the caller frees with delete[]. The GUID was read in lower
    // case, so finding it in upper case shows that it was formatted anew from its bytes.
    ASSERT_TRUE(written.SaveToText(&text));
    EXPECT_NE(nullptr, std::strstr(text, "guid=\"0123456789ABCDEF0123456789ABCDEF\"")) << "written in upper case";
    delete[] text;
}

TEST(QvyProjectCodes, MalformedIdentifiersFailAndKeepTheirFields)
{
    Zorvik::Serialization::CXmlDataObject xml("Root", 0);
    // Two keys are malformed, an identifier of two characters and a GUID ending in X, while the
    // other two are valid. The read as a whole must fail, yet still take the valid ones.
    ASSERT_TRUE(xml.LoadFromText("<Root><identifiers identifier=\"AB\" guid=\"0123456789ABCDEF0123456789ABCDEX\" "
                                 "manufacturer_appleID=\"Tarn\" manufacturer_avidID=\"TwAu\"/></Root>",
                                 SIZE_MAX));
    CQvyIdentification read;
    EXPECT_FALSE(ReadIdentifiers(xml, "identifiers", read));
    // 0x30 is the character '0', so this is the default identifier, left untouched.
    EXPECT_EQ(0x30303030u, read.identifier) << "a short identifier keeps \"0000\"";
    const unsigned char zeros[16] = {};
    EXPECT_EQ(0, std::memcmp(zeros, read.guid, 16)) << "a non-hex GUID keeps its value";
    EXPECT_EQ(0x5461726Eu, read.appleId) << "the other keys are still read";
    EXPECT_FALSE(ReadIdentifiers(xml, "missing", read));
}

} // namespace
