/*
 * Checks how a script's description of a parameter becomes a host parameter. One test runs a table
 * of value formats through the acceptance check. The other applies descriptions to parameters that
 * start out as 0 to 100 percentages, then reads back what changed, with displayed values going
 * through ShownValue so that the final text is compared too.
 */
#include "PluginsFilters/QuilloryScriptDescriptions.h"
#include "Zorvik/DataModel/Objects/CParamInfo.h"
#include "Zorvik/DataModel/Objects/IParamValueToText.h"

#include <gtest/gtest.h>

#include <string>

using namespace PluginsFilters;
using Zorvik::DataModel::Objects::CParamInfo;

namespace {

// The caller must free the returned array with delete[]. Starting from null makes a conversion
// that sets nothing come out as an empty string, and delete[] on null does nothing.
std::string ShownValue(const CParamInfo& info, double value)
{
    char* text = nullptr;
    info.GetValueToText()->ValueToText(value, text);
    const std::string shown = text != nullptr ? text : "";
    delete[] text;
    return shown;
}

TEST(QuilloryScriptDescriptions, AcceptedValueFormats)
{
    // Accepted formats carry optional flags and a width and precision of one or two digits, as in
    // "-10.12". A third digit, a percent sign, a conversion letter, a star or a positional "$" is
    // refused.
    const struct {
        const char* format;
        bool accepted;
    } cases[] = {
        {"", true},       {".1", true},     {"+.2", true},  {"05.1", true}, {"-10.12", true}, {"# 0", true},
        {"100.1", false}, {".123", false},  {"s", false},   {".2f", false}, {"%", false},     {"1.2.3", false},
        {"*.2", false},   {"2$.1", false},
    };
    for (const auto& row : cases)
        EXPECT_EQ(row.accepted, IsAcceptedScriptValueFormat(row.format)) << row.format;
    EXPECT_FALSE(IsAcceptedScriptValueFormat(nullptr));
}

TEST(QuilloryScriptDescriptions, ScriptRangesBecomeHostDescriptions)
{
    CParamInfo onOff(2, 0.0, 100.0, 0.0, "Param 0", "%");
    ParameterDescription switchDescription;
    switchDescription.min = 0.0;
    switchDescription.max = 1.0;
    switchDescription.steps = 2;
    switchDescription.hasRange = true;
    switchDescription.name = "Bypass";
    switchDescription.enums = "Off;On";
    ApplyScriptDescription(switchDescription, onOff);
    EXPECT_STREQ("Bypass", onOff.GetName());
    EXPECT_EQ(0, onOff.GetType()) << "two whole steps make a boolean";
    EXPECT_EQ("Off", ShownValue(onOff, 0.0));
    EXPECT_EQ("On", ShownValue(onOff, 1.0));

    CParamInfo frequency(2, 0.0, 100.0, 0.0, "Param 1", "%");
    ParameterDescription frequencyDescription;
    frequencyDescription.min = 20.0;
    frequencyDescription.max = 20000.0;
    frequencyDescription.defaultValue = 1000.0;
    frequencyDescription.hasRange = true;
    frequencyDescription.unit = "Hz";
    frequencyDescription.format = ".1";
    ApplyScriptDescription(frequencyDescription, frequency);
    EXPECT_EQ(20.0, frequency.GetMin());
    EXPECT_EQ(20000.0, frequency.GetMax());
    EXPECT_EQ(1000.0, frequency.GetDefaultValue());
    EXPECT_EQ(2, frequency.GetType());
    EXPECT_STREQ("Hz", frequency.GetUnit());
    EXPECT_EQ("440.5", ShownValue(frequency, 440.5));

    // The step count is a count of values, not of intervals: 11 values over 0 to 10 lie (10 - 0) /
    // (11 - 1) = 1 apart, hence an integer.
    CParamInfo mode(2, 0.0, 100.0, 0.0, "Param 2", "%");
    ParameterDescription modeDescription;
    modeDescription.min = 0.0;
    modeDescription.max = 10.0;
    modeDescription.steps = 11;
    modeDescription.hasRange = true;
    ApplyScriptDescription(modeDescription, mode);
    EXPECT_EQ(1, mode.GetType()) << "eleven whole steps make an integer";

    CParamInfo level(2, 0.0, 100.0, 0.0, "Param 3", "%");
    ParameterDescription levelDescription;
    levelDescription.defaultValue = 0.5;
    levelDescription.format = "%n";
    // Read before the description is applied, to compare with afterwards. With no range given, the
    // default is taken as a fraction of the percentage scale: 0.5 * 100 = 50.
    const std::string before = ShownValue(level, 12.25);
    ApplyScriptDescription(levelDescription, level);
    EXPECT_EQ(50.0, level.GetDefaultValue()) << "without a range the host parameter stays a percentage";
    EXPECT_EQ(100.0, level.GetMax());
    EXPECT_EQ(before, ShownValue(level, 12.25)) << "a refused format leaves the value format alone";
}

} // namespace
