#pragma once

#include "PluginsFilters/QuilloryScriptData.h"

#include <vector>

namespace PluginsFilters {

// The description lists a script gives, in the script's own order, whether it is AngelScript
// or a native module. A list the script does not have is empty; a null text element stands
// for a text the module left out.
struct ScriptDescriptionLists {
    struct Side {
        std::vector<const char*> names;
        std::vector<double> mins;
        std::vector<double> maxs;
        std::vector<double> defaults;
        // Inputs only.
        std::vector<int> steps;
        std::vector<const char*> units;
        std::vector<const char*> enums;
        std::vector<const char*> formats;
    };
    std::vector<const char*> inputStringNames;
    Side inputs;
    Side outputs;
};

// The script's names, ranges, units, value names and formats for every slot of the record:
// what the lists leave out is numbered ("S 3", "C 3", "V 3") or takes the defaults; a minimum
// and maximum that are equal count as no range; a format that is not plain is dropped.
void ReadScriptDescriptions(const ScriptDescriptionLists& lists, ScriptData& data);

} // namespace PluginsFilters
