/*
 * Checks how a parameter value is written into a text template and read back from text. A
 * formatter gets its settings first and a parameter description second; name, unit and range are
 * filled in from the description, so expanding before assigning leaves those places blank. Reading
 * back asks the description's own formatter or its type.
 */
#include "Zorvik/DataModel/Objects/CEnumToText.h"
#include "Zorvik/DataModel/Objects/CParamDataToText.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

using namespace Zorvik::DataModel::Objects;

namespace {

// ValueToText hands over an array that the caller frees, so owned takes it at once. The returned
// string is built before owned is destroyed, so it copies memory that is still alive.
std::string Expand(const CParamDataToText& formatter, double value)
{
    char* text = nullptr;
    formatter.ValueToText(value, text);
    const std::unique_ptr<char[]> owned(text);
    return text;
}

struct CTemplateCase {
    const char* textTemplate;
    const char* expected;
};

TEST(CParamDataToText, ExpandsEachTokenOnceAndKeepsWhatItDoesNotKnow)
{
    // The two value tokens differ here: {text_value} comes from the description's formatter and
    // gives 0.50, while {value} uses this formatter's "%.1f" and gives 0.5.
    const CParamInfo info(2, 0, 10, 0, "Gain", "dB");
    const CTemplateCase cases[] = {
        {"{text_value} {unit}", "0.50 dB"},
        {"{value}{unit}", "0.5dB"},
        {"Range {min}..{max}", "Range 0.0..10.0"},
        {"a{{b", "a{b"},
        {"{{value}", "{value}"},
        {"{foo} x", "{foo} x"},
        {"50 {unit", "50 {unit"},
        {"{a{b}", "{a{b}"},
        {"{name}", "Gain"},
    };
    CParamDataToText formatter("%.1f", false, "");
    formatter.AssignParamInfo(info);
    for (const CTemplateCase& row : cases) {
        formatter.SetTextTemplate(row.textTemplate);
        EXPECT_EQ(Expand(formatter, 0.5), row.expected) << row.textTemplate;
    }
}

TEST(CParamDataToText, AClonesDescriptionIsBlankUntilAssigned)
{
    CParamDataToText formatter("%.1f", false, "[{name}|{unit}|{value}]");
    formatter.AssignParamInfo(CParamInfo(2, 0, 1, 0, "Gain", "dB"));
    const std::unique_ptr<CParamDataToText> clone(dynamic_cast<CParamDataToText*>(formatter.Clone()));
    EXPECT_EQ(Expand(*clone, 2), "[||2.0]") << "the settings are copied, the description is not";
    clone->AssignParamInfo(formatter.GetParamInfo());
    EXPECT_EQ(Expand(*clone, 2), "[Gain|dB|2.0]");
}

TEST(CParamDataToText, ReadsTextThroughTheOwnFormatterThenTheType)
{
    CParamInfo named(1, 0, 2);
    // The names count from 0, so "mid" is the second entry and reads as 1.
    named.SetValueToText(new CEnumToText("low;mid;high", 0), 1);
    CParamDataToText formatter("%.1f", false, "{value}");
    formatter.AssignParamInfo(named);
    double value = -1;
    EXPECT_TRUE(formatter.TextToValue("mid", value));
    EXPECT_EQ(value, 1);

    formatter.AssignParamInfo(CParamInfo(0, 0, 1));
    EXPECT_TRUE(formatter.TextToValue("yes", value));
    EXPECT_EQ(value, 1);
    // Set to -1 so that the last check proves failed reads leave the caller's variable untouched.
    value = -1;
    EXPECT_FALSE(formatter.TextToValue("abc", value));
    EXPECT_FALSE(formatter.TextToValue(nullptr, value));
    EXPECT_EQ(value, -1);
}

} // namespace
