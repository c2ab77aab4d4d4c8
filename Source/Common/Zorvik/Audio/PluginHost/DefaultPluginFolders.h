#pragma once

#include <string>
#include <vector>

// Where plug-in slots look for modules when the preferences name no folder.
namespace Zorvik::Audio::PluginHost {

// The first existing of ~/.vst, /usr/local/lib/vst, /usr/lib/vst, ~/.lxvst,
// /usr/local/lib/lxvst and /usr/lib/lxvst; empty when none exists. Worked out once per process.
const std::string& GetDefaultVSTPluginsFolder();
// Every existing one of those VST folders, in that order, joined with ";" as the preferences'
// folder list is: a stored module is looked for in all of them, so that a folder made after a
// session was saved (~/.vst) does not hide the modules of the others. Worked out once per process.
const std::string& GetDefaultVSTPluginsFolderList();
// The first existing of GetVST3PluginsFolders(), else ~/.vst3. Worked out once per process.
const std::string& GetDefaultVST3PluginsFolder();
// The extension, without its dot, that slots give back to a stored module path.
const char* GetVSTPluginExtension();
const char* GetVST3PluginExtension();

// ~/.vst3, /usr/local/lib/vst3 and /usr/lib/vst3, in the order they are searched.
std::vector<std::string> GetVST3PluginsFolders();
// The defaults above as they are now, for callers that must see a folder made since.
std::string FindDefaultVSTPluginsFolder();
std::vector<std::string> FindExistingVSTPluginsFolders();
std::string FindDefaultVST3PluginsFolder();

} // namespace Zorvik::Audio::PluginHost
