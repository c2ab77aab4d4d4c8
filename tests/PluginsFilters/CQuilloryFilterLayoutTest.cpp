/*
 * Pins the numbering of the filter's parameters and strings, and the description each index gets.
 * Two fixed layouts serve as input, one with all slots and one trimmed to a small script; the
 * first test checks their counts and block starts, and the later ones use those positions in
 * tables of index and expected description. Each table row fills a new info object, so rows cannot
 * affect each other. One test reuses an object on purpose, to show that a description leaves
 * nothing behind from before.
 */
#include "PluginsFilters/CQuilloryFilterLayout.h"
#include "PluginsFilters/QuilloryFilterDescriptions.h"
#include "Zorvik/DataModel/Objects/CParamInfo.h"
#include "Zorvik/DataModel/Objects/CStringInfo.h"
#include "Zorvik/DataModel/Objects/IParamValueToText.h"

#include <gtest/gtest.h>

#include <string>

using namespace PluginsFilters;
using Zorvik::DataModel::Objects::CParamInfo;
using Zorvik::DataModel::Objects::CStringInfo;

namespace {

// The arguments are reserved parameters, input slots, output slots and the two channel counts. The
// expectations below rest on 7 reserved entries, 48 inputs and 32 outputs.
const CQuilloryFilterLayout kDefaultStereoLayout{kQuilloryReservedParameters, kQuilloryInputParameterSlots,
                                                 kQuilloryOutputParameterSlots, 2, 2};
// A trimmed filter whose script declares 3 inputs and 1 output.
const CQuilloryFilterLayout kTrimmedStereoLayout{0, 3, 1, 2, 2};

// The formatter hands back an array the caller owns, so it is copied into a string before
// delete[]. A null text reads as empty. The info must have a formatter, as its pointer is used
// unchecked.
std::string ValueText(const CParamInfo& info, double value)
{
    char* text = nullptr;
    info.GetValueToText()->ValueToText(value, text);
    const std::string result = text != nullptr ? text : "";
    delete[] text;
    return result;
}

TEST(CQuilloryFilterLayout, CountsAndIndexesOfTheDefaultAndATrimmedFilter)
{
    // 7 reserved entries and 48 script inputs.
    EXPECT_EQ(55, kDefaultStereoLayout.GetHostInputParameterCount());
    // 3 leading entries, 4 for each of 48 inputs, 3 for each of 32 outputs, 8 levels and 2
    // trailing entries: 3 + 192 + 96 + 8 + 2 = 301. The levels therefore start at 291, with four
    // for the inputs and four for the outputs.
    EXPECT_EQ(301, kDefaultStereoLayout.GetPrivateOutputCount());
    EXPECT_EQ(291, kDefaultStereoLayout.GetFirstInputLevelIndex());
    EXPECT_EQ(295, kDefaultStereoLayout.GetFirstOutputLevelIndex());
    EXPECT_EQ(299, kDefaultStereoLayout.GetStringsCountIndex());
    EXPECT_EQ(300, kDefaultStereoLayout.GetSourceKindIndex());
    // 8 fixed strings, 4 for each of the 80 parameters, 16 input string names and 2 at the end: 8
    // + 320 + 16 + 2 = 346.
    EXPECT_EQ(346, kDefaultStereoLayout.GetOutputStringCount());

    EXPECT_EQ(3, kTrimmedStereoLayout.GetHostInputParameterCount());
    EXPECT_EQ(3 + 12 + 3 + 8 + 2, kTrimmedStereoLayout.GetPrivateOutputCount());
    // The same sum with 4 parameters: 8 + 16 + 16 + 2. The 16 input string names are not trimmed.
    EXPECT_EQ(42, kTrimmedStereoLayout.GetOutputStringCount());
}

// One expected description. An empty unit also stands for an info whose unit is null.
struct CParamEntryCase {
    int index;
    const char* name;
    int type;
    double min;
    double max;
    double defaultValue;
    const char* unit;
};

TEST(CQuilloryFilterLayout, HostInputParametersOfTheDefaultFilter)
{
    // The rows take both sides of the border between reserved and script entries (6 and 7) and the
    // last index, 54, which is 7 + 47.
    const CParamEntryCase cases[] = {
        {0, "Reload", 3, 0, 1, 0, ""},           {1, "Enable Meters", 0, 0, 1, 1, ""},
        {2, "Reserved 2", 2, 0, 100, 0, "%"},    {6, "Reserved 6", 2, 0, 100, 0, "%"},
        {7, "Param 0", 2, 0, 100, 0, "%"},       {54, "Param 47", 2, 0, 100, 0, "%"},
    };
    for (const CParamEntryCase& row : cases)
    {
        CParamInfo info;
        DescribeHostInputParameter(kDefaultStereoLayout, row.index, info);
        EXPECT_STREQ(row.name, info.GetName()) << row.index;
        EXPECT_EQ(row.type, info.GetType()) << row.index;
        EXPECT_EQ(row.min, info.GetMin()) << row.index;
        EXPECT_EQ(row.max, info.GetMax()) << row.index;
        EXPECT_EQ(row.defaultValue, info.GetDefaultValue()) << row.index;
        // EXPECT_STREQ tells null from an empty string, so a null unit is turned into an empty one
        // first.
        EXPECT_STREQ(row.unit, info.GetUnit() != nullptr ? info.GetUnit() : "") << row.index;
    }
    CParamInfo meters;
    DescribeHostInputParameter(kDefaultStereoLayout, 1, meters);
    EXPECT_NE(nullptr, meters.GetMetadata()) << "the meters switch carries its \"locked\" item";

    CParamInfo trimmedFirst;
    DescribeHostInputParameter(kTrimmedStereoLayout, 0, trimmedFirst);
    EXPECT_STREQ("Param 0", trimmedFirst.GetName()) << "a trimmed filter starts with the script's parameters";
}

TEST(CQuilloryFilterLayout, PrivateOutputsOfTheDefaultFilter)
{
    // Input i has its minimum, maximum, default and steps from 3 + 4 * i on, so the default of
    // input 47 is at 193. Output i starts at 195 + 3 * i, which puts the maximum of output 31 at
    // 289. From 291 on, each channel has a level and then its hold: 297 is the level of the fourth
    // channel, the second output.
    const CParamEntryCase cases[] = {
        {0, "Status", 1, 0, 3, 0, ""},
        {1, "In Params Count", 1, 0, 48, 0, ""},
        {2, "Out Params Count", 1, 0, 32, 0, ""},
        {3, "Input Min 0", 2, -99999999, 99999999, 0, ""},
        {4, "Input Max 0", 2, -99999999, 99999999, 1, ""},
        {6, "Input Steps 0", 1, -1, 999999999, -1, ""},
        {3 + 4 * 47 + 2, "Input Default 47", 2, -99999999, 99999999, 0, ""},
        {3 + 192, "Output Min 0", 2, -99999999, 99999999, 0, ""},
        {3 + 192 + 3 * 31 + 1, "Output Max 31", 2, -99999999, 99999999, 1, ""},
        {291, "Level", 2, -60, 0, -60, "dB"},
        {292, "Level Hold", 2, -60, 0, -60, "dB"},
        {297, "Level", 2, -60, 0, -60, "dB"},
        {299, "In Strings Count", 1, 0, 16, 0, ""},
        {300, "Source Type", 1, 0, 1, 0, ""},
    };
    for (const CParamEntryCase& row : cases)
    {
        CParamInfo info;
        DescribePrivateOutputParameter(kDefaultStereoLayout, row.index, info);
        EXPECT_STREQ(row.name, info.GetName()) << row.index;
        EXPECT_EQ(row.type, info.GetType()) << row.index;
        EXPECT_EQ(row.min, info.GetMin()) << row.index;
        EXPECT_EQ(row.max, info.GetMax()) << row.index;
        EXPECT_EQ(row.defaultValue, info.GetDefaultValue()) << row.index;
        EXPECT_STREQ(row.unit, info.GetUnit() != nullptr ? info.GetUnit() : "") << row.index;
    }
    CParamInfo status;
    DescribePrivateOutputParameter(kDefaultStereoLayout, 0, status);
    // Checks that the entry's formatter shows a word for the number; 3 is the top of the status
    // range.
    EXPECT_EQ("Loading", ValueText(status, 3.0));
    CParamInfo source;
    DescribePrivateOutputParameter(kDefaultStereoLayout, 300, source);
    EXPECT_EQ("binary", ValueText(source, 1.0));
}

// Describing an entry replaces all it held: what another description or a script left in it
// (metadata, comment, a formatter, a mapper, a range) does not survive.
TEST(CQuilloryFilterLayout, ADescriptionReplacesEverythingTheEntryHeld)
{
    CParamInfo fresh;
    DescribeHostInputParameter(kDefaultStereoLayout, 7, fresh);
    CParamInfo reused;
    // Index 1 is used first because its description sets metadata, which index 7 must not keep.
    // The comment and range set next are further leftovers to be replaced.
    DescribeHostInputParameter(kDefaultStereoLayout, 1, reused);
    reused.SetComment("left over");
    reused.SetMin(-5.0);
    reused.SetMax(5.0);
    DescribeHostInputParameter(kDefaultStereoLayout, 7, reused);
    EXPECT_STREQ(fresh.GetName(), reused.GetName());
    EXPECT_STREQ("", reused.GetComment());
    EXPECT_EQ(nullptr, reused.GetMetadata());
    EXPECT_EQ(fresh.GetType(), reused.GetType());
    EXPECT_EQ(fresh.GetMin(), reused.GetMin());
    EXPECT_EQ(fresh.GetMax(), reused.GetMax());
    // The shown texts are compared rather than the formatter objects, as what matters is that both
    // entries format alike.
    EXPECT_EQ(ValueText(fresh, 42.25), ValueText(reused, 42.25));
    // In the range 0 to 100, 25 lies a quarter of the way; the left-over range of -5 to 5 would
    // not give this.
    EXPECT_EQ(0.25, reused.GetPositionMapper()->ValueToPosition(25.0));

    // A range set later is followed by the positions, as the script's descriptions need.
    reused.SetMin(-100.0);
    // The range is now -100 to 100, so 0 lies at (0 + 100) / 200 = 0.5. A mapper that had kept the
    // old minimum would answer 0.
    EXPECT_EQ(0.5, reused.GetPositionMapper()->ValueToPosition(0.0));

    // The same entry goes from a real value, index 3, to an integer one, index 6, so a formatter
    // kept from the first would show in the text.
    CParamInfo steps;
    DescribePrivateOutputParameter(kDefaultStereoLayout, 3, steps);
    DescribePrivateOutputParameter(kDefaultStereoLayout, 6, steps);
    EXPECT_EQ("12", ValueText(steps, 12.0)) << "an integer entry without a format of its own shows its type's";
}

TEST(CQuilloryFilterLayout, StringsOfTheDefaultAndATrimmedFilter)
{
    CStringInfo script;
    DescribeHostInputString(0, "default.cxx", script);
    EXPECT_STREQ("Script File", script.GetName());
    // The folder prefix is expected as written: the description does not expand it to a real path.
    EXPECT_STREQ("%FACTORY_SCRIPTS_PATH%/default.cxx", script.GetDefaultValue());
    CStringInfo firstInput;
    DescribeHostInputString(1, "default.cxx", firstInput);
    EXPECT_STREQ("Input String 0", firstInput.GetName());
    CStringInfo last;
    // Index 0 is the script file and the input strings follow from 1, so the 16 of them end at 16
    // and 17 has no name.
    DescribeHostInputString(17, "default.cxx", last);
    EXPECT_STREQ("", last.GetName());

    // The layout is held by reference, which is sound as both layouts outlive the test. Parameter
    // strings come in groups of four from index 8, inputs before outputs: 199 is the last string
    // of input 47, and 202 the third of output 0. Input string names follow at 8 + 4 * 80 = 328 up
    // to 343. In the trimmed layout the outputs start at 20 and the input strings at 24.
    const struct {
        const CQuilloryFilterLayout& layout;
        int index;
        const char* name;
    } cases[] = {
        {kDefaultStereoLayout, 0, "Status"},
        {kDefaultStereoLayout, 1, ""},
        {kDefaultStereoLayout, 7, "GUI File"},
        {kDefaultStereoLayout, 8, "Input Param Name"},
        {kDefaultStereoLayout, 8 + 4 * 48 - 1, "Input Param Value Format"},
        {kDefaultStereoLayout, 8 + 4 * 48 + 2, "Output Param Enum Values"},
        {kDefaultStereoLayout, 8 + 4 * 80, "Input String Name"},
        {kDefaultStereoLayout, 8 + 4 * 80 + 15, "Input String Name"},
        {kDefaultStereoLayout, 345, ""},
        {kTrimmedStereoLayout, 8 + 12, "Output Param Name"},
        {kTrimmedStereoLayout, 8 + 16, "Input String Name"},
        {kTrimmedStereoLayout, 41, ""},
    };
    for (const auto& row : cases)
    {
        CStringInfo info;
        DescribeOutputString(row.layout, row.index, info);
        EXPECT_STREQ(row.name, info.GetName()) << row.index;
    }
}

} // namespace
