#include "Zorvik/SkinEngine/CAttributeValuePlaces.h"

#include "SkinPlaces.h"
#include "TempFolder.h"

#include <gtest/gtest.h>

#include <string>

using namespace Zorvik;

namespace {

// Each row: a file whose second element (its start tag ending where the reader says, after
// its '>') holds the attribute "v"; the byte of the value given must be told at the text given.
TEST(AttributeValuePlaces, EachByteOfAValueIsToldAtItsCharacterInTheFile)
{
    const struct {
        const char* what;
        std::string file;
        std::uint64_t line;
        std::uint64_t column;
        // The value as the reader hands it on.
        std::string value;
        std::size_t offset;
        const char* at;
    } rows[] = {
        {"a value over lines", "<S>\n<A x=\"1\" v=\"\n  ab\n  cd\"/>\n</S>", 4, 8, "   ab   cd", 8, "cd\"/>"},
        {"line ends of two bytes", "<S>\r\n<A v=\"ab\r\n  cd\"/>\r\n</S>", 3, 8, "ab   cd", 5, "cd\"/>"},
        {"references", "<S>\n<A v='a &lt; b&#10;c &#x263A; d'/>\n</S>", 2, 35, "a < b\nc \xE2\x98\xBA d", 12, "d'/>"},
        {"characters of several bytes", "<S>\n<A v=\"\xC3\xA9t\xC3\xA9 x\"/>\n</S>", 2, 15, "\xC3\xA9t\xC3\xA9 x", 6, "x\"/>"},
        {"past the end: the closing quote", "<S>\n<A v=\"ab\"/>\n</S>", 2, 12, "ab", 7, "\"/>"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        Tests::TempFolder folder;
        AppEngine::CTextSource source;
        source.file = folder.WriteFile("look.xml", row.file);
        source.shownFile = "look.xml";
        source.line = row.line;
        source.column = row.column;
        source.attribute = "v";
        const AppEngine::CAttributeValuePlaces places(source);
        ASSERT_TRUE(places.IsFound());
        EXPECT_EQ(places.GetValue(), row.value);
        const std::string place = places.DescribeByte(row.offset).GetString();
        EXPECT_EQ(Tests::TextAtPlace(row.file, place).rfind(row.at, 0), 0u) << place;
    }
}

// What cannot be found again (a skin given as text, an attribute the tag does not hold, a
// reference a document type would define) is told at the element.
TEST(AttributeValuePlaces, AValueNotFoundIsToldAtTheElement)
{
    Tests::TempFolder folder;
    AppEngine::CTextSource source;
    source.shownFile = "look.xml";
    source.line = 2;
    source.column = 14;
    source.attribute = "v";
    for (const char* text : {"", "<S>\n<A w=\"ab\"/>\n</S>", "<S>\n<A v=\"&own;\"/>\n</S>"}) {
        SCOPED_TRACE(text);
        source.file = *text == '\0' ? std::string() : folder.WriteFile("look.xml", text);
        const AppEngine::CAttributeValuePlaces places(source);
        EXPECT_FALSE(places.IsFound());
        EXPECT_EQ(std::string(places.DescribeByte(0).GetString()), "look.xml(2:14)");
    }
}

} // namespace
