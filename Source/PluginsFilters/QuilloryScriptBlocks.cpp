#include "PluginsFilters/QuilloryScriptBlocks.h"

#include "PluginsFilters/QuilloryParameterMapping.h"
#include "Zorvik/Audio/DSP/IFilterProperties.h"

#include <algorithm>
#include <cstddef>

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

// Contiguous channels, the usual case, take loops of their own that the compiler vectorises.
void ReadScriptChannel(const float* source, int stride, double* target, int count)
{
    if (stride == 1)
    {
        for (int n = 0; n < count; ++n)
            target[n] = source[n];
        return;
    }
    for (int n = 0; n < count; ++n)
        target[n] = source[static_cast<std::ptrdiff_t>(n) * stride];
}

void WriteScriptChannel(const double* source, int available, float* target, int stride, int count)
{
    const int written = std::clamp(available, 0, std::max(count, 0));
    if (stride == 1)
    {
        for (int n = 0; n < written; ++n)
            target[n] = FlushScriptSample(source[n]);
        std::fill(target + written, target + std::max(count, written), 0.0f);
        return;
    }
    for (int n = 0; n < count; ++n)
        target[static_cast<std::ptrdiff_t>(n) * stride] = n < written ? FlushScriptSample(source[n]) : 0.0f;
}

} // namespace PluginsFilters
