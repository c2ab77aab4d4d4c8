#include "PluginsFilters/QuilloryScriptBlocks.h"

#include "PluginsFilters/QuilloryParameterMapping.h"
#include "Zorvik/Audio/DSP/IFilterProperties.h"

#include <algorithm>

namespace PluginsFilters {

void FillScriptBlockParameters(const ScriptData& data, const Zorvik::Audio::DSP::FilterProcessData& block,
                               double* begin, int beginCount, double* end, int endCount, const double* current,
                               int currentCount)
{
    if (block.variations != nullptr)
    {
        const auto& beginValues = block.variations->GetStartProperties().GetParamsValues();
        const auto& endValues = block.variations->GetEndProperties().GetParamsValues();
        const int first = data.firstScriptParameterIndex;
        const int count = std::min(beginCount, data.inputDescriptions.GetCount());
        for (int i = 0; i < count; ++i)
        {
            if (first + i < beginValues.GetCount())
                begin[i] = MapHostValueToScript(data, i, beginValues.GetValueAt(first + i));
            if (i < endCount && first + i < endValues.GetCount())
                end[i] = MapHostValueToScript(data, i, endValues.GetValueAt(first + i));
        }
        return;
    }
    const int count = std::min({beginCount, endCount, current != nullptr ? currentCount : 0});
    for (int i = 0; i < count; ++i)
    {
        begin[i] = current[i];
        end[i] = current[i];
    }
}

} // namespace PluginsFilters
