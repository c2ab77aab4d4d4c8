#include "PluginsFilters/QuilloryScriptDescriptionLists.h"

#include "PluginsFilters/QuilloryScriptDescriptions.h"
#include "Zorvik/Core/IntToText.h"

using Zorvik::Core::CCharString;

namespace PluginsFilters {

namespace {

template <class T>
bool DescriptionListValue(const std::vector<T>& list, int index, T& value)
{
    if (index >= static_cast<int>(list.size()))
        return false;
    value = list[static_cast<std::size_t>(index)];
    return true;
}

// Element index of a text list: false past its end; a null element reads as empty.
bool DescriptionListText(const std::vector<const char*>& list, int index, const char*& text)
{
    if (!DescriptionListValue(list, index, text))
        return false;
    if (text == nullptr)
        text = "";
    return true;
}

void ReadDescriptionName(const std::vector<const char*>& names, int index, const char* prefix, CCharString& name)
{
    const char* given = nullptr;
    if (DescriptionListText(names, index, given))
    {
        name = given;
        return;
    }
    CCharString digits;
    Zorvik::Core::IntToText(index, digits);
    name = prefix;
    name.Append(digits);
}

void ReadDescriptionSide(const ScriptDescriptionLists::Side& side, const char* prefix,
                         ParameterDescriptions& descriptions)
{
    for (int i = 0; i < descriptions.GetCount(); ++i)
    {
        ParameterDescription& description = descriptions[i];
        ReadDescriptionName(side.names, i, prefix, description.name);
        description.min = 0.0;
        description.max = 1.0;
        const bool hasMin = DescriptionListValue(side.mins, i, description.min);
        const bool hasMax = DescriptionListValue(side.maxs, i, description.max);
        description.hasRange = hasMin || hasMax;
        description.defaultValue = description.min;
        DescriptionListValue(side.defaults, i, description.defaultValue);
        if (description.hasRange && description.min == description.max)
        {
            description.hasRange = false;
            description.min = 0.0;
            description.max = 1.0;
            description.defaultValue = 0.0;
        }
        description.steps = 0;
        DescriptionListValue(side.steps, i, description.steps);
        const char* text = nullptr;
        description.unit = DescriptionListText(side.units, i, text) ? text : (description.hasRange ? "" : "%");
        description.enums = DescriptionListText(side.enums, i, text) ? text : "";
        // A format from a script only reaches formatting when it is a plain one.
        const bool hasFormat = DescriptionListText(side.formats, i, text) && IsAcceptedScriptValueFormat(text);
        description.format = hasFormat ? text : "";
    }
}

} // namespace

void ReadScriptDescriptions(const ScriptDescriptionLists& lists, ScriptData& data)
{
    for (int i = 0; i < data.inputStringNames.GetCount(); ++i)
        ReadDescriptionName(lists.inputStringNames, i, "S ", data.inputStringNames[i]);
    ReadDescriptionSide(lists.inputs, "C ", data.inputDescriptions);
    ReadDescriptionSide(lists.outputs, "V ", data.outputDescriptions);
}

} // namespace PluginsFilters
