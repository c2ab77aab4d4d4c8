#pragma once

#include "PluginsFilters/QuilloryScriptData.h"

namespace Zorvik::DataModel::Objects {
class CParamInfo;
} // namespace Zorvik::DataModel::Objects

// How a script's own descriptions become the descriptions of the host's parameters.
namespace PluginsFilters {

// A script's value format: flags ("-+ #0"), a width and a precision of at most two digits
// each, as "+.2" or "05.1"; the empty format too. Anything else is refused, so that a format
// from a script never reaches a formatting call unchecked.
bool IsAcceptedScriptValueFormat(const char* format);

// Writes a script parameter's description over a host parameter's: range, default and type
// (integer or boolean for whole-number steps) when the script gave a range, else the default as
// a percentage; name and unit; value names, or the value format.
void ApplyScriptDescription(const ParameterDescription& description, Zorvik::DataModel::Objects::CParamInfo& info);

} // namespace PluginsFilters
