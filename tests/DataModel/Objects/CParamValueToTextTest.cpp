/*
 * Checks the conversion between numbers and text: a printf-like number format, optional unit
 * prefixes, digit and zero handling, and a template around the result. Tables of rows drive the
 * larger tests, and the formatting table runs a second time under a decimal-comma locale to show
 * that the output does not depend on it. Further tests read texts back, refuse formats that would
 * not suit a single double, count change notifications and compare a clone with its source.
 */
#include "Zorvik/DataModel/Objects/CParamValueToText.h"

#include "DataModel/ModelTestSupport.h"
#include "DataModel/NumericLocale.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <string>

using namespace Zorvik::DataModel::Objects;

namespace {

// One formatting case. Template, number format and suffix go to the constructor, the next three
// fields to setters. A significantDigits of -1 leaves the digits to the number format, and shows
// labels a failing row.
struct FormatRow {
    const char* textTemplate;
    const char* numberFormat;
    bool suffix;
    int significantDigits;
    bool dropZeros;
    bool space;
    double value;
    const char* expected;
    const char* shows;
};

// The steps act on one another, so several rows combine them. 1234.5 is first scaled to 1.2345 and
// then printed by "%.2f" as 1.23 with a k. 0.0123 is cut to two significant digits, 0.012, before
// "%.4f" prints 0.0120. With three significant digits, dropping zeros from 0.500 stops at 0.50.
// Unsuitable number formats are replaced by "%.2f" instead of reaching the formatting call.
const FormatRow kFormatRows[] = {
    {"Gain: {value} dB", "%.1f", false, -1, false, false, 3.26, "Gain: 3.3 dB", "template around the number"},
    {"Gain: {value} dB", "%.2f", true, -1, false, false, 1234.5, "Gain: 1.23k dB", "suffix inside a template"},
    {"{{value}}", "%.2f", false, -1, false, false, 1, "{value}}", "a doubled brace gives one brace"},
    {"{unit} {value}", "%.0f", false, -1, false, false, 4, "{unit} 4", "other placeholders stay"},
    {"{value", "%.0f", false, -1, false, false, 4, "{value", "an unclosed brace stays"},
    {"{value}{value}", "%.0f", false, -1, false, false, 4, "44", "every placeholder is filled"},
    {"{value}", "%.2f", true, -1, false, false, -1500, "-1500.00", "negative values get no suffix"},
    {"{value}", "%.2f", true, -1, false, false, 0, "0.00", "zero gets no suffix"},
    {"{value}", "%.2f", true, -1, false, false, 2.5e6, "2.50M", "mega"},
    {"{value}", "%.2f", true, -1, false, false, 3e9, "3.00G", "giga"},
    {"{value}", "%.2f", true, -1, false, false, 7e12, "7.00T", "tera"},
    {"{value}", "%.2f", true, -1, false, false, 0.0025, "2.50m", "milli"},
    {"{value}", "%.2f", true, -1, false, false, 4.7e-6, "4.70u", "micro"},
    {"{value}", "%.2f", true, -1, false, false, 3.3e-9, "3.30n", "nano is n"},
    {"{value}", "%.2f", true, -1, false, false, 2.2e-12, "2.20p", "pico is p"},
    {"{value}", "%.2f", true, -1, false, false, 0.5, "500.00m", "values below 1 take a letter too"},
    {"{value}", "%.2f", true, -1, false, false, 999, "999.00", "below 1000 no letter"},
    {"{value}", "%.2f", true, -1, false, true, 12500, "12.50 k", "space before the suffix"},
    {"{value}", "%.2f", false, -1, false, true, 12.5, "12.50 ", "the space comes also without suffix"},
    {"{value}", "%.3f", false, -1, true, false, 1.5, "1.5", "trailing zeros dropped"},
    {"{value}", "%.3f", false, -1, true, false, 2, "2", "and the point left at the end"},
    {"{value}", "%.0f", false, -1, true, false, 100, "100", "zeros of an integer stay"},
    {"{value}", "%.3f", false, 3, true, false, 0.5, "0.50", "zeros within the significant digits stay"},
    {"{value}", "%.4f", false, 2, false, false, 0.0123, "0.0120", "significant digits round first"},
    {"{value}", "%.3e", false, -1, true, false, 1.5e10, "1.5e+10", "the exponent keeps its zeros"},
    {"{value}", "%s", false, -1, false, false, 2.5, "2.50", "a text conversion falls back to %.2f"},
    {"{value}", "%n", false, -1, false, false, 2.5, "2.50", "a write conversion falls back to %.2f"},
    {"{value}", "%1000.1f", false, -1, false, false, 1, "1.00", "a width beyond three digits falls back"},
};

// Kept apart from the test so that the same rows can run under two locales.
void CheckFormatRows()
{
    for (const FormatRow& row : kFormatRows) {
        CParamValueToText formatter(row.numberFormat, row.suffix, row.textTemplate);
        formatter.SetSignificantDigits(row.significantDigits);
        formatter.SetDropTrailingZeros(row.dropZeros);
        formatter.SetAddSpaceAfterValue(row.space);
        EXPECT_EQ(TextOf(formatter, row.value), row.expected) << row.shows;
    }
}

} // namespace

TEST(CParamValueToText, FormatsTemplatesAndSuffixes)
{
    CheckFormatRows();
}

TEST(CParamValueToText, FormatsAndParsesInTheClassicLocaleUnderADecimalCommaLocale)
{
    CDecimalCommaLocale locale;
    if (!locale.IsSwitched())
        GTEST_SKIP() << "no decimal-comma locale installed";
    CheckFormatRows();
    const CParamValueToText formatter("%.2f", true, "{value}");
    double value = 0;
    // A parser that followed the locale would stop at the point and read 1; the classic one reads
    // 1.5 and multiplies it by 1000 for the k.
    EXPECT_TRUE(formatter.TextToValue("1.5 kHz", value));
    EXPECT_EQ(value, 1500);
}

TEST(CParamValueToText, ParsesNumbersWithUnitPrefixes)
{
    // The parser reads the number first, exponent included, and then looks for a prefix letter.
    // "1e3m" is 1000 times 0.001, which is 1, and "1.5 kHz" takes the k and ignores the rest. The
    // d in "3dB" is no prefix, so the 3 stays unscaled. With the suffix setting off, the k in
    // "1.5k" is ignored as well.
    const struct {
        const char* text;
        bool suffix;
        bool parsed;
        double expected;
        const char* shows;
    } rows[] = {
        {"1.5k", true, true, 1500, "kilo"},
        {"1.5 kHz", true, true, 1500, "space and unit after the letter"},
        {"3dB", true, true, 3, "a letter that is no prefix"},
        {"2M", true, true, 2e6, "mega"},
        {"2G", true, true, 2e9, "giga"},
        {"2T", true, true, 2e12, "tera"},
        {"-4m", true, true, -0.004, "milli with a sign"},
        {"5u", true, true, 5e-6, "micro"},
        {"5n", true, true, 5e-9, "nano"},
        {"5p", true, true, 5e-12, "pico"},
        {"1.5k", false, true, 1.5, "prefixes only with the value suffix on"},
        {"k", true, false, -1, "a prefix alone is no number"},
        {"1.50e+00k", true, true, 1500, "an exponent before the prefix"},
        {"2.5E-1 M", true, true, 250e3, "an upper-case negative exponent, a space and the prefix"},
        {"1e3m", true, true, 1, "an exponent without a point"},
    };
    for (const auto& row : rows) {
        const CParamValueToText formatter("%.2f", row.suffix, "{value}");
        // Starts at -1, which the row with the lone prefix also expects, so a failed read that
        // wrote to the variable would be noticed.
        double value = -1;
        EXPECT_EQ(formatter.TextToValue(row.text, value), row.parsed) << row.shows;
        EXPECT_DOUBLE_EQ(value, row.expected) << row.shows;
    }
}

TEST(CParamValueToText, PrefixedTextsReadBackToTheirValue)
{
    // These formats put an exponent, a fixed fraction or the shortest form before the prefix
    // letter. 1500 becomes "1.500k" with the first and "1.50e+00k" with the second, and both must
    // read back as 1500. The negative value is printed without a letter.
    for (const char* format : {"%.3f", "%.2e", "%.3E", "%g"}) {
        CParamValueToText formatter(format, true, "{value}");
        for (double value : {1500.0, 2.2e6, 0.0047, 3.3e-9, 6.8e-12, -2.5e3}) {
            double read = 0;
            // The temporary string lives until the end of the full expression, so its c_str()
            // stays valid during the call.
            ASSERT_TRUE(formatter.TextToValue(TextOf(formatter, value).c_str(), read)) << format;
            // The tolerance is one percent of the value itself. A fixed one wide enough for 2.2e6
            // would accept anything for 6.8e-12.
            EXPECT_NEAR(read, value, std::fabs(value) * 1e-2) << format << ": " << TextOf(formatter, value);
        }
    }
}

TEST(CParamValueToText, ValueFormatsSelectTheNumberFormat)
{
    // A refused text counts as an empty one. If the value format was not empty before, it is
    // cleared, "%.1f" is selected and one notification follows. If it was already empty, nothing
    // happens and the constructor's "%.2f" stays, which is why "x2" gives different results from
    // ".2" and from "".
    const struct {
        const char* start;
        const char* given;
        const char* valueFormat;
        const char* numberFormat;
        int notifications;
        const char* shows;
    } rows[] = {
        {"", ".3", ".3", "%.3f", 1, "a precision"},
        {"", "+08.1", "+08.1", "%+08.1f", 1, "flags and width"},
        {".2", "x2", "", "%.1f", 1, "an invalid text clears and selects %.1f"},
        {"", "x2", "", "%.2f", 0, "already empty: nothing changes"},
        {".2", ".2", ".2", "%.2f", 0, "the same text"},
        {".2", "5s%", "", "%.1f", 1, "a text conversion is refused"},
        {".2", "1%n", "", "%.1f", 1, "a write conversion is refused"},
        {".2", ".2f%", "", "%.1f", 1, "a trailing percent is refused"},
        {".2", nullptr, "", "%.1f", 1, "null clears"},
    };
    for (const auto& row : rows) {
        CParamValueToText formatter("%.2f", false, "{value}");
        // The starting format is set before the counter is attached, so its own notification is
        // not counted.
        formatter.SetValueFormat(row.start);
        CNotificationCounter changes;
        formatter.GetChangedEvent()->AddListener(&changes);
        formatter.SetValueFormat(row.given);
        EXPECT_STREQ(formatter.GetValueFormat(), row.valueFormat) << row.shows;
        EXPECT_STREQ(formatter.GetNumberFormat(), row.numberFormat) << row.shows;
        EXPECT_EQ(changes.count, row.notifications) << row.shows;
        // Whatever was given, the format now in effect must still produce some text for a number.
        EXPECT_FALSE(TextOf(formatter, 1.25).empty()) << row.shows;
    }
}

TEST(CParamValueToText, IsNumberFormatTextChecksTheWholeText)
{
    // The text is the part after the percent sign, and the empty text is accepted. It must not ask
    // for further arguments: a second conversion or a * width would make printf read arguments
    // that are not passed when one double is formatted.
    EXPECT_TRUE(CParamValueToText::IsNumberFormatText(""));
    EXPECT_TRUE(CParamValueToText::IsNumberFormatText(".2"));
    EXPECT_TRUE(CParamValueToText::IsNumberFormatText("#.3"));
    EXPECT_FALSE(CParamValueToText::IsNumberFormatText("x2")) << "first character";
    EXPECT_FALSE(CParamValueToText::IsNumberFormatText(".2f%s")) << "a second conversion";
    EXPECT_FALSE(CParamValueToText::IsNumberFormatText("-*")) << "a width taken from the arguments";
}

TEST(CParamValueToText, SettersNotifyOnlyOnChange)
{
    CParamValueToText formatter("%.2f", false, "{value}");
    CNotificationCounter changes;
    formatter.GetChangedEvent()->AddListener(&changes);

    // These values equal the state after construction, so they also fix the initial settings: no
    // zeros dropped, -1 significant digits and no added space.
    formatter.SetTextTemplate("{value}");
    formatter.SetUseUnitPrefixes(false);
    formatter.SetDropTrailingZeros(false);
    formatter.SetSignificantDigits(-1);
    formatter.SetAddSpaceAfterValue(false);
    formatter.SetNumberFormat("%.2f");
    EXPECT_EQ(changes.count, 0) << "unchanged settings";

    formatter.SetTextTemplate("{value} Hz");
    formatter.SetUseUnitPrefixes(true);
    formatter.SetDropTrailingZeros(true);
    formatter.SetSignificantDigits(3);
    formatter.SetAddSpaceAfterValue(true);
    EXPECT_EQ(changes.count, 5);

    formatter.SetNumberFormat("%.4f");
    EXPECT_EQ(changes.count, 6);
    // Unlike a text given to SetValueFormat, which is kept as ".3", the derived one includes the
    // conversion letter.
    EXPECT_STREQ(formatter.GetValueFormat(), ".4f") << "derived from the number format";
    formatter.SetNumberFormat("%s");
    EXPECT_STREQ(formatter.GetNumberFormat(), "%.2f") << "refused formats fall back";
}

TEST(CParamValueToText, ClonesCarryEverySettingButTheValueFormat)
{
    CParamValueToText formatter("%.2f", true, "[{value}]");
    formatter.SetValueFormat(".3");
    formatter.SetSignificantDigits(2);
    formatter.SetDropTrailingZeros(true);
    formatter.SetAddSpaceAfterValue(true);
    const std::unique_ptr<IParamValueToText> clone(formatter.Clone());
    auto* copy = dynamic_cast<CParamValueToText*>(clone.get());
    // Stops the test here, because copy is dereferenced from now on.
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(TextOf(*copy, 1234), TextOf(formatter, 1234));
    EXPECT_STREQ(copy->GetNumberFormat(), "%.3f");
    // The value format text is empty in the clone, but the "%.3f" it selected was carried over, so
    // both still print 1234 alike.
    EXPECT_STREQ(copy->GetValueFormat(), "");

    CNotificationCounter changes;
    copy->GetChangedEvent()->AddListener(&changes);
    // Changes the source while the counter listens to the clone; a shared event would raise the
    // count.
    formatter.SetTextTemplate("{value}");
    EXPECT_EQ(changes.count, 0) << "the clone has its own event";
}
