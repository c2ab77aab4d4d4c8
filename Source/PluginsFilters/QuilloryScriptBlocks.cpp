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

namespace
{

// The contiguous loops, the usual case, written once and compiled twice: as the compiler
// vectorises them for every processor of the platform, and with the twice as wide vectors of
// AVX2 for the processors that have them.
[[gnu::always_inline]] inline void WidenChannel(const float* source, double* target, int count)
{
    for (int n = 0; n < count; ++n)
        target[n] = source[n];
}

[[gnu::always_inline]] inline void NarrowChannel(const double* source, float* target, int count)
{
    for (int n = 0; n < count; ++n)
        target[n] = FlushScriptSample(source[n]);
}

#if defined(__x86_64__)
[[gnu::target("avx2")]] void WidenChannelWide(const float* source, double* target, int count)
{
    WidenChannel(source, target, count);
}

[[gnu::target("avx2")]] void NarrowChannelWide(const double* source, float* target, int count)
{
    NarrowChannel(source, target, count);
}

// Asked once, as the module loads, so that no block asks.
const bool kWideVectors = [] {
    __builtin_cpu_init();
    return __builtin_cpu_supports("avx2") != 0;
}();
#endif

void WidenContiguous(const float* source, double* target, int count)
{
#if defined(__x86_64__)
    if (kWideVectors)
        return WidenChannelWide(source, target, count);
#endif
    WidenChannel(source, target, count);
}

void NarrowContiguous(const double* source, float* target, int count)
{
#if defined(__x86_64__)
    if (kWideVectors)
        return NarrowChannelWide(source, target, count);
#endif
    NarrowChannel(source, target, count);
}

} // namespace

void ReadScriptChannel(const float* source, int stride, double* target, int count)
{
    if (stride == 1)
    {
        WidenContiguous(source, target, count);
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
        NarrowContiguous(source, target, written);
        std::fill(target + written, target + std::max(count, written), 0.0f);
        return;
    }
    for (int n = 0; n < count; ++n)
        target[static_cast<std::ptrdiff_t>(n) * stride] = n < written ? FlushScriptSample(source[n]) : 0.0f;
}

} // namespace PluginsFilters
