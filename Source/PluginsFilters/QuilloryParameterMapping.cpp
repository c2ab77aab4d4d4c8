#include "PluginsFilters/QuilloryParameterMapping.h"

namespace PluginsFilters {

namespace {

// The percentage factor is the single-precision constant, widened.
const double kHostPercent = static_cast<double>(0.01f);

bool TakesHostValue(const ScriptData& data, const ParameterDescription& description)
{
    return data.useCustomParameters && description.hasRange;
}

} // namespace

double MapHostValueToScript(const ScriptData& data, int slot, double hostValue)
{
    const ParameterDescription& description = data.inputDescriptions[slot];
    if (TakesHostValue(data, description))
        return hostValue;
    return description.min + (description.max - description.min) * hostValue * kHostPercent;
}

void UpdateParameterRow(const ScriptData& data, const Zorvik::Containers::IConstValueVector<double>& values,
                        double* row, int rowIndex)
{
    const int first = data.firstScriptParameterIndex;
    const int count = data.inputDescriptions.GetCount();
    for (int i = 0; i < count && first + i < values.GetCount(); ++i)
    {
        const ParameterDescription& description = data.inputDescriptions[i];
        const double value = values.GetValueAt(first + i);
        if (TakesHostValue(data, description))
            row[i] = value;
        else
            row[i] = (description.max - description.min) * (value * kHostPercent) + (rowIndex == 0 ? description.min : 0.0);
    }
}

} // namespace PluginsFilters
