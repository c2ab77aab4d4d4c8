#include "PluginsFilters/QuilloryScriptData.h"

namespace PluginsFilters {

ScriptData::ScriptData()
    : inputStringValues(kQuilloryInputStringSlots, nullptr),
      inputDescriptions(kQuilloryInputParameterSlots),
      outputDescriptions(kQuilloryOutputParameterSlots),
      inputStringNames(kQuilloryInputStringSlots)
{
}

ScriptData::~ScriptData()
{
    ReleaseInputStrings();
}

void ScriptData::ReleaseInputStrings()
{
    for (Zorvik::Audio::DSP::StringItem*& value : inputStringValues)
    {
        if (value != nullptr)
            value->Release();
        value = nullptr;
    }
}

} // namespace PluginsFilters
