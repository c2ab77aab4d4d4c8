#include "PluginsFilters/QuilloryScriptData.h"

namespace PluginsFilters {

ScriptData::ScriptData()
    : inputDescriptions(kQuilloryInputParameterSlots),
      outputDescriptions(kQuilloryOutputParameterSlots),
      inputStringNames(kQuilloryInputStringSlots)
{
}

} // namespace PluginsFilters
