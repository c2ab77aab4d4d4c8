/*
 * Reads single attribute values through the parser's formula and path readers, without parsing a
 * document, and checks both the return value and what is stored or built. The formula tests run
 * tables of texts through one parser, whose log gathers the messages of all rows. The path tests
 * depend on which files exist, so they use several fixtures, each with its own folder and root
 * path.
 */
#include "SkinParserTestSupport.h"

#include "Zorvik/Core/IMessageLog.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace Zorvik;
using Zorvik::Tests::MessagesOf;

namespace {

using Messages = std::vector<std::string>;

class SkinParserAttributes : public ::testing::Test, public Tests::CSkinParserFixture {
protected:
    static Containers::CNamedAttributes One(const char* value)
    {
        Containers::CNamedAttributes attributes;
        attributes.SetAttribute("v", value);
        return attributes;
    }
    // Takes over the array a path reader returns and frees it after copying. Null becomes the text
    // "(null)", because a std::string cannot be built from a null pointer.
    std::string Path(char* path)
    {
        std::unique_ptr<char[]> owned(path);
        return path != nullptr ? std::string(path) : std::string("(null)");
    }
};

TEST_F(SkinParserAttributes, FormulaDoubles)
{
    struct Row {
        const char* value;
        bool result;
        double expected;
    };
    // An empty text counts as success and leaves the variable alone, as the -1 shows; an invalid
    // formula leaves it alone too but returns false.
    const Row rows[] = {{"2.5", true, 2.5}, {"1/4", true, 0.25}, {"", true, -1.0}, {"2(", false, -1.0}};
    for (const Row& row : rows) {
        double value = -1.0;
        EXPECT_EQ(parser.ReadFormulaDoubleAttribute(One(row.value), "v", value), row.result) << row.value;
        EXPECT_EQ(value, row.expected) << row.value;
    }
    EXPECT_EQ(MessagesOf(log, Core::kMessageError), (Messages{"Line 0:'2(' is an invalid formula."}));
}

// Results without an int (NaN, beyond the range) are invalid: a cast would be undefined.
TEST_F(SkinParserAttributes, FormulaInts)
{
    struct Row {
        const char* value;
        bool result;
        int expected;
    };
    // Fractions are cut toward zero, so -2.9 gives -2. Unlike the double reader, a failure still
    // stores the number that leads the text, 3 for "3(" and 1000000 for the product. A plain
    // number that is too large is no failure and ends at the largest int.
    const Row rows[] = {
        {"", true, 0},       {"7", true, 7},           {"3.9", true, 3},
        {"-2.9", true, -2},  {"3(", false, 3},         {"0/0", false, 0},
        {"1000000*1000000", false, 1000000}, {"99999999999", true, 2147483647},
    };
    for (const Row& row : rows) {
        int value = -1;
        EXPECT_EQ(parser.ReadFormulaIntAttribute(One(row.value), "v", value), row.result) << row.value;
        EXPECT_EQ(value, row.expected) << row.value;
    }
    // A missing attribute behaves like an empty one: success, and 0 is stored.
    int missing = -1;
    EXPECT_TRUE(parser.ReadFormulaIntAttribute(Containers::CNamedAttributes(), "v", missing));
    EXPECT_EQ(missing, 0);
}

TEST_F(SkinParserAttributes, PathsFromParts)
{
    // Only the plain image exists in this folder, so the hover lookup falls back to it.
    Write("skins/knob.png", "");
    parser.SetRootFilePath(folder.PathOf("skins").c_str());
    const std::string skins = folder.PathOf("skins") + "/";
    Containers::CNamedAttributes attributes;
    attributes.SetAttribute("image", "knob.png");
    const AppEngine::CSkinParser::NameParts hover{"image", "_hover"};
    EXPECT_EQ(Path(parser.ReadPathAttributeFromParts(attributes, hover)), skins + "knob.png") << "no hover file";
    Tests::CSkinParserFixture other;
    other.Write("skins/knob.png", "");
    other.Write("skins/knob_hover.png", "");
    other.parser.SetRootFilePath(other.folder.PathOf("skins").c_str());
    EXPECT_EQ(Path(other.parser.ReadPathAttributeFromParts(attributes, hover)), other.folder.PathOf("skins/knob_hover.png"));
    // An attribute that carries the joined name wins over the suffixed file, and its path is
    // returned although no h.png exists.
    attributes.SetAttribute("image_hover", "h.png");
    EXPECT_EQ(Path(parser.ReadPathAttributeFromParts(attributes, hover)), skins + "h.png") << "the joined name, unchecked";

    Containers::CNamedAttributes none;
    none.SetAttribute("mask", "m.png");
    EXPECT_EQ(Path(parser.ReadPathAttributeFromParts(none, hover)), "(null)");
    EXPECT_EQ(Path(parser.ReadSuffixedPathAttribute(none, "mask", nullptr, nullptr)), skins + "m.png");
    // The suffix goes before the extension. There is no m_x.png, so the second suffix is used, and
    // that one needs no file; without a second suffix the result is null.
    EXPECT_EQ(Path(parser.ReadSuffixedPathAttribute(none, "mask", "_x", "_2")), skins + "m_2.png");
    EXPECT_EQ(Path(parser.ReadSuffixedPathAttribute(none, "mask", "_x", nullptr)), "(null)");
    const AppEngine::CSkinParser::NameParts image{"image"};
    const AppEngine::CSkinParser::NameParts suffixes{"_hover", "_on"};
    Containers::CNamedAttributes plain;
    plain.SetAttribute("image", "knob.png");
    // The folder does hold knob.png and knob_hover.png, but neither is accepted: the last suffix
    // part must be there, and there is no way back to the plain image.
    EXPECT_EQ(Path(other.parser.ReadPathAttributeWithSuffixParts(plain, image, suffixes)), "(null)")
        << "neither knob_hover_on.png nor knob_on.png exists";
    Tests::CSkinParserFixture third;
    third.Write("skins/knob_on.png", "");
    third.parser.SetRootFilePath(third.folder.PathOf("skins").c_str());
    EXPECT_EQ(Path(third.parser.ReadPathAttributeWithSuffixParts(plain, image, suffixes)), third.folder.PathOf("skins/knob_on.png"));
}

} // namespace
