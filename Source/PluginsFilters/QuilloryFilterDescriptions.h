#pragma once

#include "PluginsFilters/CQuilloryFilterLayout.h"

namespace Zorvik::DataModel::Objects {
class CParamInfo;
class CStringInfo;
} // namespace Zorvik::DataModel::Objects

// The descriptions the scripted filter shows before any script told it more: each function
// describes the entry at one index of one list of the filter.
namespace PluginsFilters {

// "Reload", "Enable Meters", "Reserved r" and "Param i" (percentages of script parameter i).
void DescribeHostInputParameter(const CQuilloryFilterLayout& layout, int index,
                                Zorvik::DataModel::Objects::CParamInfo& info);
// "Param j": script output parameter j as a percentage.
void DescribeHostOutputParameter(int index, Zorvik::DataModel::Objects::CParamInfo& info);
// The editor's status, counts, parameter ranges, levels and source kind.
void DescribePrivateOutputParameter(const CQuilloryFilterLayout& layout, int index,
                                    Zorvik::DataModel::Objects::CParamInfo& info);
// "Script File" (its default names the script in the factory scripts folder), then the script's
// input strings, then one unnamed entry.
void DescribeHostInputString(int index, const char* scriptFileName, Zorvik::DataModel::Objects::CStringInfo& info);
// Status, paths, then the script's parameter descriptions and input string names.
void DescribeOutputString(const CQuilloryFilterLayout& layout, int index,
                          Zorvik::DataModel::Objects::CStringInfo& info);

} // namespace PluginsFilters
