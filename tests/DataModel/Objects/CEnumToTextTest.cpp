/*
 * Checks the conversion between numbers and entry names in both directions: a number is rounded
 * and looked up from a first value, while text is matched against the entries and then read as an
 * integer. The formatters are built from short semicolon-separated lists. The last test covers
 * replacing the list and the independence of a clone made before that.
 */
#include "Zorvik/DataModel/Objects/CEnumToText.h"

#include "DataModel/ModelTestSupport.h"

#include <gtest/gtest.h>

#include <limits>
#include <memory>
#include <string>

using namespace Zorvik::DataModel::Objects;

TEST(CEnumToText, NamesValuesFromTheFirstValueOn)
{
    const CEnumToText offOn("Off;On", 0);
    // With a first value of -1 the index is the rounded value plus one: -1.4 rounds to -1 and
    // gives index 0, Low, while -1.5 rounds to -2 and falls before the list.
    const CEnumToText shifted("Low;Mid;High", -1);
    const struct {
        const CEnumToText& formatter;
        double value;
        const char* expected;
        const char* shows;
    } rows[] = {
        {offOn, 0.4, "Off", "rounds down below half"},
        {offOn, 0.6, "On", "rounds up above half"},
        {offOn, 2, "Out Of Bounds", "past the last entry"},
        {offOn, -0.4, "Off", "small negatives round to zero"},
        {offOn, -0.6, "Out Of Bounds", "before the first entry"},
        {shifted, -1.4, "Low", "negatives round to the nearer value"},
        {shifted, -1.5, "Out Of Bounds", "half way rounds away from zero"},
        {shifted, 1, "High", "a negative first value shifts the entries"},
        {offOn, std::numeric_limits<double>::quiet_NaN(), "Out Of Bounds", "NaN names nothing"},
        {offOn, 1e300, "Out Of Bounds", "huge values name nothing"},
    };
    for (const auto& row : rows)
        EXPECT_EQ(TextOf(row.formatter, row.value), row.expected) << row.shows;
}

TEST(CEnumToText, ReadsEntriesThenIntegers)
{
    CEnumToText formatter("Off;On", 0);
    double value = -1;
    EXPECT_TRUE(formatter.TextToValue("on", value)) << "case is ignored by default";
    EXPECT_EQ(value, 1);
    EXPECT_TRUE(formatter.TextToValue("2", value)) << "integers are read when no entry matches";
    EXPECT_EQ(value, 2);

    formatter.SetCaseSensitive(true);
    // Reset to a number that neither entry gives, so the check after the failed read shows that
    // the output was left untouched.
    value = -1;
    EXPECT_FALSE(formatter.TextToValue("on", value)) << "case-sensitive, then the integer read fails";
    EXPECT_EQ(value, -1);
    EXPECT_TRUE(formatter.TextToValue("On", value));
    EXPECT_EQ(value, 1);

    const CEnumToText empty("", 3);
    EXPECT_TRUE(empty.TextToValue("7x", value)) << "no entries: integers";
    EXPECT_EQ(value, 7);
    EXPECT_FALSE(empty.TextToValue(nullptr, value));
}

TEST(CEnumToText, SetTextsReplacesTheEntriesAndClonesCopyThem)
{
    // Counting starts at 1: a is 1, the empty entry is 2 and b is 3.
    CEnumToText formatter("a;;b", 1);
    EXPECT_EQ(formatter.GetCount(), 3) << "an empty entry between two separators";
    EXPECT_EQ(TextOf(formatter, 2), "");
    formatter.SetCaseSensitive(true);

    const std::unique_ptr<IParamValueToText> clone(formatter.Clone());
    formatter.SetTexts("x;y", 5);
    EXPECT_EQ(formatter.GetFirstValue(), 5);
    EXPECT_EQ(TextOf(formatter, 6), "y");
    EXPECT_EQ(TextOf(*clone, 3), "b") << "the clone keeps the old entries";
    double value = 0;
    EXPECT_FALSE(clone->TextToValue("A", value)) << "and the case sensitivity";
}
