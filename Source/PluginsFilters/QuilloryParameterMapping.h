#pragma once

#include "PluginsFilters/QuilloryScriptData.h"
#include "Zorvik/Containers/IConstValueVector.h"

// How host parameter values become the values a script sees.
namespace PluginsFilters {

// A host value of a script parameter slot in the script's range: the value itself when custom
// parameters give the host parameter the script's own range, else a percentage of it.
double MapHostValueToScript(const ScriptData& data, int slot, double hostValue);

// Row 0 from the host's values (indexed like the host parameters), rows 1 and 2 from per-sample
// differences, which are scaled without the range's offset.
void UpdateParameterRow(const ScriptData& data, const Zorvik::Containers::IConstValueVector<double>& values,
                        double* row, int rowIndex);

} // namespace PluginsFilters
