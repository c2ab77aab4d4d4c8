/*
 * Checks the text form of values in XML: numbers are formatted and parsed independently of the
 * process locale, parsing accepts a leading number and ignores what follows, and a failed parse
 * leaves the output untouched. The real number table runs once per locale through a parameterised
 * fixture that switches the locale and puts it back. Names are checked against the rules for XML
 * names.
 */
#include "Zorvik/Serialization/XmlValueText.h"

#include "TestNumbers.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cmath>
#include <limits>
#include <string>

using namespace Zorvik::Serialization;

namespace {

using ZorvikTest::kInf;
using ZorvikTest::kNaN;

bool SameDouble(double a, double b)
{
    // NaN is unequal to itself, so two NaNs are matched by their sign bit; other values use plain
    // equality.
    return (std::isnan(a) && std::isnan(b) && std::signbit(a) == std::signbit(b)) || a == b;
}

// Runs the check under a locale whose decimal mark is a comma, where one exists.
class ValueTextUnderLocale : public ::testing::TestWithParam<const char*> {
protected:
    void SetUp() override
    {
        // The returned pointer refers to storage that a later setlocale call may overwrite, so the
        // name is copied before the switch. It is also set before a skip, because TearDown still
        // restores it then.
        m_previous = std::setlocale(LC_ALL, nullptr);
        if (std::string(GetParam()) != "C" && std::setlocale(LC_ALL, GetParam()) == nullptr) {
            GTEST_SKIP() << "locale " << GetParam() << " is not installed";
        }
    }
    void TearDown() override { std::setlocale(LC_ALL, m_previous.c_str()); }

private:
    std::string m_previous;
};

} // namespace

TEST_P(ValueTextUnderLocale, RealsPrintAndReadBackExactly)
{
    struct Row { const char* what; double value; const char* asDouble; const char* asFloat; };
    // Doubles print with up to 20 significant digits and floats with up to 11, without trailing
    // zeros. The float column starts from the value narrowed to float, which is why 1e21 gains
    // digits there and the subnormal becomes 0.
    const Row rows[] = {
        {"0.1 needs all digits", 0.1, "0.10000000000000000555", "0.10000000149"},
        {"short values stay short", 1.5, "1.5", "1.5"},
        {"large values in exponent form", 1e21, "1e+21", "1.00000002e+21"},
        {"negative", -2.25, "-2.25", "-2.25"},
        {"integral", 100.0, "100", "100"},
        {"small", 1e-5, "1.0000000000000000818e-05", "9.9999997474e-06"},
        {"subnormal", 4.9406564584124654e-324, "4.9406564584124654418e-324", "0"},
        {"infinity", kInf, "inf", "inf"},
        {"minus infinity", -kInf, "-inf", "-inf"},
        {"not a number", kNaN, "nan", "nan"},
        {"negative not a number", -kNaN, "-nan", "-nan"},
    };
    for (const Row& row : rows) {
        EXPECT_EQ(FormatValueText(row.value), row.asDouble) << row.what;
        EXPECT_EQ(FormatValueText(static_cast<float>(row.value)), row.asFloat) << row.what;
        // 12345 occurs in no row, so an output left unwritten is noticed.
        double d = 12345;
        EXPECT_TRUE(ParseValueText(row.asDouble, &d)) << row.what;
        EXPECT_TRUE(SameDouble(d, row.value)) << row.what << ": " << d;
        float f = 12345;
        EXPECT_TRUE(ParseValueText(row.asFloat, &f)) << row.what;
        EXPECT_TRUE(SameDouble(f, static_cast<float>(row.value))) << row.what << ": " << f;
    }
}

INSTANTIATE_TEST_SUITE_P(Locales, ValueTextUnderLocale, ::testing::Values("C", "de_DE.UTF-8"));

TEST(XmlValueText, Integers)
{
    // The smallest int is built by subtraction because 2147483648 does not fit an int before the
    // sign is applied.
    EXPECT_EQ(FormatValueText(-2147483647 - 1), "-2147483648");
    EXPECT_EQ(FormatValueText(std::int64_t{1} << 40), "1099511627776");
    EXPECT_EQ(FormatValueText(true), "1");
    EXPECT_EQ(FormatValueText(false), "0");
}

TEST(XmlValueText, ParsingStopsAtTheNumberAndFailsWithoutOne)
{
    // -1 in a value column: the parse fails and leaves the output as it was.
    struct Row { const char* what; const char* text; int asInt; double asDouble; };
    // The same text can succeed for one type and fail for the other: "1e999" gives the int 1, as
    // parsing stops at the e, but overflows a double. "99999999999" exceeds an int and is a valid
    // double.
    const Row rows[] = {
        {"plain", "42", 42, 42},
        {"stops at the full stop for integers", "1.5", 1, 1.5},
        {"leading white space and plus", " \t+7x", 7, 7},
        {"exponent", "2e3", 2, 2000},
        {"words are not numbers", "abc", -1, -1},
        {"empty", "", -1, -1},
        {"only white space", "   ", -1, -1},
        {"two signs", "+-3", -1, -1},
        {"a comma is not a decimal mark", ",5", -1, -1},
        {"integer out of range", "99999999999", -1, 99999999999.0},
        {"real out of range", "1e999", 1, -1},
    };
    for (const Row& row : rows) {
        int i = -1;
        double d = -1;
        // Success is derived from the value column, so no row may use -1 as a number that parses.
        EXPECT_EQ(ParseValueText(row.text, &i), row.asInt != -1) << row.what;
        EXPECT_EQ(ParseValueText(row.text, &d), row.asDouble != -1) << row.what;
        EXPECT_EQ(i, row.asInt) << row.what;
        EXPECT_EQ(d, row.asDouble) << row.what;
    }
    int i = 5;
    EXPECT_FALSE(ParseValueText(nullptr, &i));
    EXPECT_EQ(i, 5);
}

TEST(XmlValueText, BooleansAreZeroOrOne)
{
    struct Row { const char* text; bool ok; bool value; };
    const Row rows[] = {{"1", true, true}, {"0", true, false}, {" 1", true, true}, {"2", false, false}, {"-1", false, false}, {"true", false, false}};
    for (const Row& row : rows) {
        // The start value is what rejected rows expect to find again, including "2" and "-1",
        // which are numbers but not booleans.
        bool value = false;
        EXPECT_EQ(ParseValueText(row.text, &value), row.ok) << row.text;
        EXPECT_EQ(value, row.value) << row.text;
    }
}

TEST(XmlValueText, XmlNames)
{
    struct Row { const char* name; bool valid; };
    // Digits, hyphens and full stops are accepted inside a name but not at its start, and bytes
    // above 127 are accepted in both places.
    const Row rows[] = {
        {"gain", true}, {"gain.meta", true}, {"_x-1", true}, {"a:b", true}, {"\xc3\xa9t\xc3\xa9", true},
        {"", false}, {"1a", false}, {"-a", false}, {".a", false}, {"a b", false}, {"a<b", false}, {"a\"b", false}, {"a=b", false},
    };
    for (const Row& row : rows) {
        EXPECT_EQ(IsXmlName(row.name), row.valid) << row.name;
    }
    EXPECT_FALSE(IsXmlName(nullptr));
}
