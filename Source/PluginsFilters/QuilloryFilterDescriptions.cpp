/*
 * Gives each parameter and string slot of the filter its name, range, default, unit and display
 * format, from nothing but its index and the layout. The outer functions work out which group an
 * index falls in and its place there, then call helpers that end in CopyDescription for parameters
 * or DescribeString for strings. No state is kept between calls, so slots can be described in any
 * order. The index arithmetic here has to agree with the index functions of CQuilloryFilterLayout,
 * or slots would get their neighbours' descriptions.
 */
#include "PluginsFilters/QuilloryFilterDescriptions.h"

#include "Zorvik/Core/CCharString.h"
#include "Zorvik/Core/IntToText.h"
#include "Zorvik/DataModel/Objects/CEnumToText.h"
#include "Zorvik/DataModel/Objects/CMTSharedMetadata.h"
#include "Zorvik/DataModel/Objects/CParamInfo.h"
#include "Zorvik/DataModel/Objects/CParamValueToText.h"
#include "Zorvik/DataModel/Objects/CStringInfo.h"

using Zorvik::Core::CCharString;
using Zorvik::DataModel::Objects::CEnumToText;
using Zorvik::DataModel::Objects::CParamInfo;
using Zorvik::DataModel::Objects::CParamValueToText;
using Zorvik::DataModel::Objects::CStringInfo;

namespace PluginsFilters {

namespace {

// The values go to SetType as plain integers, so their numbers must not change.
enum EQuilloryParamType { kBooleanParam = 0, kIntegerParam = 1, kRealParam = 2, kEnumParam = 3 };

constexpr double kRangeLimit = 99999999.0;

// Joins prefix and number with a space: "Param" and 3 give "Param 3".
CCharString MakeIndexedName(const char* prefix, int number)
{
    CCharString name(prefix);
    CCharString digits;
    Zorvik::Core::IntToText(number, digits);
    name.Append(" ");
    name.Append(digits);
    return name;
}

// Makes a new formatter on each call because the entry it is meant for takes it; one object must
// not be given to two entries.
CParamValueToText* MakeNumberFormat(const char* format)
{
    return new CParamValueToText(format, false, "{value}");
}

// A parameter described from scratch: every setting of the entry is replaced, in place. The
// entry takes the formatter made for it (null: its type's default) and maps positions with its
// built-in mapper, which follows its range.
void CopyDescription(CParamInfo& info, int type, double min, double max, double defaultValue, const CCharString& name,
                     const char* unit, Zorvik::DataModel::Objects::IParamValueToText* format,
                     const CParamInfo::IMetadata* metadata = nullptr)
{
    info.SetName(name.GetString());
    info.SetComment(nullptr);
    info.SetMetadata(metadata);
    // A formatter of its own first, so that the type's change makes no default one for nothing.
    info.SetValueToText(format, 1);
    info.SetType(type);
    info.SetMin(min);
    info.SetMax(max);
    info.SetDefaultValue(defaultValue);
    info.SetUnit(unit);
    info.SetPositionMapper(nullptr, 1);
}

void DescribePercentage(CParamInfo& info, const CCharString& name)
{
    CopyDescription(info, kRealParam, 0.0, 100.0, 0.0, name, "%", MakeNumberFormat("%.1f"));
}

void DescribeEnableMeters(CParamInfo& info)
{
    // Its "locked" item lets a skin keep the meters switch out of presets.
    Zorvik::DataModel::Objects::CMTSharedMetadata metadata;
    metadata.SetLockedItem(false);
    // On by default, in step with enableMeters in the player's settings.
    CopyDescription(info, kBooleanParam, 0.0, 1.0, 1.0, CCharString("Enable Meters"), nullptr, MakeNumberFormat("%.2f"),
                    &metadata);
}

// The value described is itself a limit or default of some script parameter, so its own range is
// the wide kRangeLimit in both directions.
void DescribeRange(CParamInfo& info, const char* prefix, int number, double defaultValue)
{
    CopyDescription(info, kRealParam, -kRangeLimit, kRangeLimit, defaultValue, MakeIndexedName(prefix, number), nullptr,
                    MakeNumberFormat("%.1f"));
}

// Each input slot owns four entries in a row: minimum, maximum, default and steps. Until a script
// says otherwise they describe a range from 0 to 1.
void DescribeInputRange(CParamInfo& info, int slot, int entry)
{
    switch (entry)
    {
    case 0: DescribeRange(info, "Input Min", slot, 0.0); break;
    case 1: DescribeRange(info, "Input Max", slot, 1.0); break;
    case 2: DescribeRange(info, "Input Default", slot, 0.0); break;
    default:
        // The steps start at -1, just below the valid counts from 0. The null format leaves the
        // display to the type's default.
        CopyDescription(info, kIntegerParam, -1.0, 999999999.0, -1.0, MakeIndexedName("Input Steps", slot), nullptr,
                        nullptr);
        break;
    }
}

void DescribeOutputRange(CParamInfo& info, int slot, int entry)
{
    // The entry indexes this table unchecked, so it must be 0, 1 or 2; the caller ensures that
    // with a remainder of 3.
    static const char* const kPrefixes[3] = {"Output Min", "Output Max", "Output Default"};
    // Only the maximum starts at 1; minimum and default start at 0.
    DescribeRange(info, kPrefixes[entry], slot, entry == 1 ? 1.0 : 0.0);
}

void DescribeCount(CParamInfo& info, const char* name, int maximum)
{
    CopyDescription(info, kIntegerParam, 0.0, maximum, 0.0, CCharString(name), nullptr, MakeNumberFormat("%.0f"));
}

// Builds a complete entry and copies it over, instead of setting fields one by one. Any of the
// texts may be null, and slots without a use pass null for all three.
void DescribeString(CStringInfo& info, const char* name, const char* comment, const char* defaultText)
{
    const CStringInfo model(name, comment, defaultText);
    info.CopyFrom(model);
}

} // namespace

void DescribeHostInputParameter(const CQuilloryFilterLayout& layout, int index, CParamInfo& info)
{
    // The reserved test comes first, so the fixed entries appear only as far as the layout
    // reserves them. With 16 reserved, index 0 is "Reload", index 5 is "Reserved 5" and index 16
    // is "Param 0"; with none reserved, index 0 is already "Param 0".
    const int reserved = layout.reservedParameters;
    if (index >= reserved)
        DescribePercentage(info, MakeIndexedName("Param", index - reserved));
    else if (index == 0)
        CopyDescription(info, kEnumParam, 0.0, 1.0, 0.0, CCharString("Reload"), nullptr, MakeNumberFormat("%.2f"));
    else if (index == 1)
        DescribeEnableMeters(info);
    else
        DescribePercentage(info, MakeIndexedName("Reserved", index));
}

void DescribeHostOutputParameter(int index, CParamInfo& info)
{
    DescribePercentage(info, MakeIndexedName("Param", index));
}

void DescribePrivateOutputParameter(const CQuilloryFilterLayout& layout, int index, CParamInfo& info)
{
    // Three fixed entries come first, then four per input and three per output, then the levels.
    // With two inputs the input entries take 3 to 10: index 8 gives slot 1, entry 1, "Input Max
    // 1". Outputs start at 11: index 15, if still below firstLevel, gives slot 1, entry 1, "Output
    // Max 1".
    const int inputRanges = 4 * layout.inputDescriptions;
    const int firstLevel = layout.GetFirstInputLevelIndex();
    // The tests run in rising index order, and each relies on those before it having taken the
    // lower indexes. Levels alternate, with "Level" at even offsets from firstLevel and "Level
    // Hold" at odd ones. An index past the strings count that is not the source kind leaves info
    // untouched.
    if (index == 0)
        CopyDescription(info, kIntegerParam, 0.0, 3.0, 0.0, CCharString("Status"), nullptr,
                        new CEnumToText("Running;Warning;Error;Loading", 0));
    else if (index == 1)
        DescribeCount(info, "In Params Count", layout.inputDescriptions);
    else if (index == 2)
        DescribeCount(info, "Out Params Count", layout.outputDescriptions);
    else if (index < 3 + inputRanges)
        DescribeInputRange(info, (index - 3) / 4, (index - 3) % 4);
    else if (index < firstLevel)
        DescribeOutputRange(info, (index - 3 - inputRanges) / 3, (index - 3 - inputRanges) % 3);
    else if (index < layout.GetStringsCountIndex())
        CopyDescription(info, kRealParam, -60.0, 0.0, -60.0,
                        CCharString((index - firstLevel) % 2 == 0 ? "Level" : "Level Hold"), "dB",
                        MakeNumberFormat("%+.2f"));
    else if (index == layout.GetStringsCountIndex())
        DescribeCount(info, "In Strings Count", kQuilloryInputStringSlots);
    else if (index == layout.GetSourceKindIndex())
        CopyDescription(info, kIntegerParam, 0.0, 1.0, 0.0, CCharString("Source Type"), nullptr,
                        new CEnumToText("text;binary", 0));
}

void DescribeHostInputString(int index, const char* scriptFileName, CStringInfo& info)
{
    // Index 0 is the script path, so the script's own strings are shifted by one: index 1 is
    // "Input String 0". Indexes past the last slot get an empty description.
    if (index == 0)
    {
        // The placeholder is stored as it stands; nothing here replaces it with a real folder.
        CCharString defaultPath("%FACTORY_SCRIPTS_PATH%/");
        defaultPath.Append(scriptFileName);
        DescribeString(info, "Script File", "Location (path) of the script file", defaultPath.GetString());
    }
    else if (index <= kQuilloryInputStringSlots)
        DescribeString(info, MakeIndexedName("Input String", index - 1).GetString(), nullptr, nullptr);
    else
        DescribeString(info, nullptr, nullptr, nullptr);
}

void DescribeOutputString(const CQuilloryFilterLayout& layout, int index, CStringInfo& info)
{
    // Row i describes output string i, so the order is part of the layout. The row of nulls holds
    // the place of a string without a description; removing it would shift the rows after it.
    static const char* const kFixed[kQuilloryFixedOutputStrings][2] = {
        {"Status", "Last Error Message"},
        {nullptr, nullptr},
        {"Description", "Script description"},
        {"Author", "Script author"},
        {"Script File", "Path to script file"},
        {"Log File", "Path to log file"},
        {"Documentation File", "Path to doc file for the script"},
        {"GUI File", "Path to GUI file for the script"}};
    // The order within a slot is fixed as name, unit, enum values, format. These names carry no
    // slot number, so the same part reads alike in all slots.
    static const char* const kInputParts[4] = {"Input Param Name", "Input Param Unit", "Input Param Enum Values",
                                               "Input Param Value Format"};
    static const char* const kOutputParts[4] = {"Output Param Name", "Output Param Unit", "Output Param Enum Values",
                                                "Output Param Value Format"};
    // Groups follow each other: fixed strings, four per input, four per output, then the input
    // string names. Offset 6 behind the fixed strings is the second input's third part, since 6 %
    // 4 = 2, "Input Param Enum Values", provided the layout has two inputs or more.
    const int firstOutput = kQuilloryFixedOutputStrings + 4 * layout.inputDescriptions;
    // Comes from the layout and closes the output group, so it must lie four strings per output
    // description behind firstOutput.
    const int firstName = layout.GetFirstInputStringNameIndex();
    if (index >= 0 && index < kQuilloryFixedOutputStrings)
        DescribeString(info, kFixed[index][0], kFixed[index][1], nullptr);
    else if (index >= kQuilloryFixedOutputStrings && index < firstOutput)
        DescribeString(info, kInputParts[(index - kQuilloryFixedOutputStrings) % 4], nullptr, nullptr);
    else if (index >= firstOutput && index < firstName)
        DescribeString(info, kOutputParts[(index - firstOutput) % 4], nullptr, nullptr);
    else if (index >= firstName && index < firstName + kQuilloryInputStringSlots)
        DescribeString(info, "Input String Name", nullptr, nullptr);
    else
        DescribeString(info, nullptr, nullptr, nullptr);
}

} // namespace PluginsFilters
