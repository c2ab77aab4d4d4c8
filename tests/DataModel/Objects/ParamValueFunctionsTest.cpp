/*
 * Tabulates the functions that turn parameter values into snapped values, rounded values, text and
 * positions, and back. A type code selects the behaviour: 0 and 3 are two-state, 1 is integer, 2
 * is real, and the other codes tried here behave as real. The position mapper builds on the same
 * snapping, so positions of integer and boolean parameters land on allowed values.
 */
#include "Zorvik/DataModel/Objects/CLinearPositionMapper.h"
#include "Zorvik/DataModel/Objects/ParamValueFunctions.h"

#include "TestNumbers.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <string>

using namespace Zorvik::DataModel::Objects;

namespace {

using ZorvikTest::kNaN;
using ZorvikTest::kInf;

// The function allocates the text as an array and leaves it to the caller, so it is copied into
// the string before being released with delete[].
std::string Formatted(double value, int type)
{
    char* text = nullptr;
    FormatParamValue(value, text, type);
    std::string result(text);
    delete[] text;
    return result;
}

} // namespace

TEST(QuantizeParamValue, SnapsByType)
{
    // Two-state values are compared with the middle of the range, 0.5 for 0 to 1, and only a value
    // strictly above it gives the maximum. NaN fails that comparison and so ends at the minimum.
    const struct {
        double value, min, max;
        int type;
        double expected;
        const char* shows;
    } rows[] = {
        {0.5, 0, 1, 0, 0, "half way gives the minimum"},
        {0.51, 0, 1, 0, 1, "above half way gives the maximum"},
        {0.51, 0, 1, 3, 1, "two-state behaves as boolean"},
        {kNaN, 0, 1, 0, 0, "NaN boolean gives the minimum"},
        {7, 0, 1, 0, 1, "no clamping beyond snapping"},
        {-2.5, -10, 10, 1, -3, "integer rounds half away from zero (negative)"},
        {2.5, -10, 10, 1, 3, "integer rounds half away from zero (positive)"},
        {2.4, 0, 1, 1, 2, "integer is not clamped to the range"},
        {1e19, 0, 1, 1, 1e19, "beyond 64 bits unchanged"},
        {2.7, 0, 1, 2, 2.7, "real unchanged"},
        {2.7, 0, 1, 9, 2.7, "unknown code handled as real"},
    };
    for (const auto& row : rows)
        EXPECT_EQ(QuantizeParamValue(row.value, row.min, row.max, row.type), row.expected) << row.shows;
    // Kept out of the table because NaN never compares equal, not even to an expected NaN.
    EXPECT_TRUE(std::isnan(QuantizeParamValue(kNaN, 0, 1, 1))) << "integer NaN passes";
}

TEST(RoundToSignificantDigits, RoundsToTheGivenDigits)
{
    // The digits count from the first non-zero one: 1234.5 to two digits is 12 hundreds, so 1200,
    // and 0.0123 becomes 0.012. With zero or fewer digits the result is a whole number.
    const struct {
        double value;
        int digits;
        double expected;
        const char* shows;
    } rows[] = {
        {1234.5, 2, 1200, "large values"},
        {1250, 2, 1300, "half rounds up"},
        {-1250, 2, -1300, "negative values mirror"},
        {0.5678, 2, 0.57, "values between 0.1 and 1"},
        {0.0123, 2, 0.012, "leading zeros after the point are not significant"},
        {0.000123456, 3, 0.000123, "far below 0.1"},
        {1000, 1, 1000, "exact power of ten"},
        {2.5, 0, 3, "no digits rounds to an integer"},
        {2.4, -1, 2, "negative digits too"},
        {0, 3, 0, "zero unchanged"},
        {kInf, 3, kInf, "infinity unchanged"},
        {1e300, 400, 1e300, "a scale beyond the double range leaves the value"},
    };
    for (const auto& row : rows)
        EXPECT_DOUBLE_EQ(RoundToSignificantDigits(row.value, row.digits), row.expected) << row.shows;
    EXPECT_TRUE(std::isnan(RoundToSignificantDigits(kNaN, 2)));
}

TEST(TextToParamValue, ParsesByType)
{
    const struct {
        const char* text;
        int type;
        bool parsed;
        double expected;
        const char* shows;
    } rows[] = {
        {"12abc", 1, true, 12, "longest integer prefix"},
        {"  -7", 1, true, -7, "leading space and sign"},
        {"2.9", 1, true, 2, "integers stop at the point"},
        {"99999999999", 1, true, 2147483647, "integers are 32-bit"},
        {"abc", 1, false, -1, "nothing taken"},
        {"no", 0, true, 0, "boolean word"},
        {"yes", 3, true, 1, "two-state word"},
        {"true", 0, true, 1, "boolean word"},
        {"No", 0, false, -1, "words are case-sensitive"},
        {"1", 0, true, 1, "boolean integer"},
        {"1.5e3x", 2, true, 1500, "real prefix"},
        {"1.5", 7, true, 1.5, "unknown code reads a real"},
        {"", 2, false, -1, "empty text"},
        {nullptr, 2, false, -1, "null text"},
    };
    for (const auto& row : rows) {
        // Starts at -1 so that the failing rows also prove that the output is left untouched when
        // nothing can be parsed.
        double value = -1;
        EXPECT_EQ(TextToParamValue(row.text, value, row.type), row.parsed) << row.shows;
        EXPECT_EQ(value, row.expected) << row.shows;
    }
}

TEST(FormatParamValue, UsesTheDefaultFormatOfTheType)
{
    EXPECT_EQ(Formatted(2.75, 2), "2.75");
    // Formatting an integer rounds, 2.75 to "3", whereas parsing "2.9" as an integer stops at the
    // point and gives 2.
    EXPECT_EQ(Formatted(2.75, 1), "3");
    EXPECT_EQ(Formatted(0.75, 0), "1");
    EXPECT_EQ(Formatted(1.25, 5), "1.25") << "unknown codes format as real";
}

TEST(IsRealNumberFormat, AcceptsExactlyOneRealConversion)
{
    // An accepted format consumes exactly one double. "%s", "%n" and "%d" expect another type,
    // "%*f" and "%.*f" take an extra int, and "%f%f" needs a second number. "%%" consumes nothing,
    // and the last f of "%.2ff" is plain text. Widths and precisions of 1000 are refused too.
    const struct {
        const char* format;
        bool accepted;
    } rows[] = {
        {"%.2f", true},    {"%+08.3e", true}, {"%G", true},        {"%-#5g", true},
        {"%.2f dB", true}, {"100%% %.0f", true}, {"%.2ff", true},
        {"%s", false},     {"%n", false},     {"%d", false},       {"%*f", false},
        {"%.*f", false},   {"%f%f", false},   {"no number", false}, {"%", false},
        {"%lf", false},    {"%1000f", false}, {"%.1000f", false},  {nullptr, false},
    };
    for (const auto& row : rows)
        EXPECT_EQ(IsRealNumberFormat(row.format), row.accepted) << (row.format ? row.format : "null");
}

TEST(CLinearPositionMapper, MapsThroughTheQuantisedValue)
{
    const CLinearPositionMapper real(2, 10, 20);
    EXPECT_DOUBLE_EQ(real.ValueToPosition(15), 0.5);
    EXPECT_DOUBLE_EQ(real.ValueToPosition(25), 1.5) << "not clamped";
    EXPECT_DOUBLE_EQ(real.PositionToValue(0.25), 12.5);

    const CLinearPositionMapper integer(1, 0, 10);
    // The value is snapped before it is scaled: 2.6 becomes 3, and 3 of 10 is 0.3. On the way
    // back, 0.44 gives 4.4, which snaps to 4.
    EXPECT_DOUBLE_EQ(integer.ValueToPosition(2.6), 0.3);
    EXPECT_DOUBLE_EQ(integer.PositionToValue(0.44), 4);

    const CLinearPositionMapper boolean(0, 0, 1);
    EXPECT_DOUBLE_EQ(boolean.PositionToValue(0.5), 0);
    EXPECT_DOUBLE_EQ(boolean.PositionToValue(0.6), 1);
}

TEST(CLinearPositionMapper, EmptyRangesScaleByOne)
{
    CLinearPositionMapper mapper(2, 0, 0);
    // The scale is one over the width of the range. A width of zero or NaN has no usable inverse,
    // so 1 is used, and setting a proper bound later recomputes it: 0 to 4 gives 0.25, 2 to 4
    // gives 0.5.
    EXPECT_EQ(mapper.GetScale(), 1);
    EXPECT_EQ(mapper.ValueToPosition(3), 3);
    mapper.SetMax(kNaN);
    EXPECT_EQ(mapper.GetScale(), 1) << "a NaN range";
    mapper.SetMax(4);
    EXPECT_EQ(mapper.GetScale(), 0.25);
    mapper.SetMin(2);
    EXPECT_EQ(mapper.GetScale(), 0.5);

    // The clone belongs to the caller. It still maps 3 in 2 to 4 as 0.5, while the original,
    // changed to 0 to 4, would now give 0.75.
    const std::unique_ptr<IParamPositionMapper> clone(mapper.Clone());
    mapper.SetMin(0);
    EXPECT_DOUBLE_EQ(clone->ValueToPosition(3), 0.5) << "the clone keeps its own range";
}
