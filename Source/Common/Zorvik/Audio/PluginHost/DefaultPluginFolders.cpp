/*
 * Works out where VST and VST3 modules are looked for by default, from the user's home folder and
 * the system root. The Find functions ask the file system on each call, while the GetDefault ones
 * run them once, keep the result in a function-local static and hand out a reference to it. The
 * formats differ when no folder exists: VST answers an empty string, VST3 still names a folder.
 */
#include "Zorvik/Audio/PluginHost/DefaultPluginFolders.h"

#include "Platform/System/FileSystem.h"
#include "Platform/System/UserFolders.h"

namespace Zorvik::Audio::PluginHost {

namespace {

std::string FirstExisting(const std::vector<std::string>& candidates)
{
    for (const std::string& folder : candidates) {
        if (Platform::IsDirectory(folder.c_str()))
            return folder;
    }
    return {};
}

} // namespace

std::vector<std::string> GetVST3PluginsFolders()
{
    const std::string system = Platform::GetSystemRootFolder();
    return {Platform::GetHomeFolder() + "/.vst3", system + "/usr/local/lib/vst3", system + "/usr/lib/vst3"};
}

std::vector<std::string> FindExistingVSTPluginsFolders()
{
    const std::string home = Platform::GetHomeFolder();
    const std::string system = Platform::GetSystemRootFolder();
    std::vector<std::string> existing;
    // The order is the priority, since FindDefaultVSTPluginsFolder takes the first survivor. If
    // just the system's /usr/lib/vst and ~/.lxvst exist, both are returned in that order and the
    // default is /usr/lib/vst.
    for (const std::string& folder : {home + "/.vst", system + "/usr/local/lib/vst", system + "/usr/lib/vst",
                                      home + "/.lxvst", system + "/usr/local/lib/lxvst", system + "/usr/lib/lxvst"}) {
        if (Platform::IsDirectory(folder.c_str()))
            existing.push_back(folder);
    }
    return existing;
}

std::string FindDefaultVSTPluginsFolder()
{
    const std::vector<std::string> existing = FindExistingVSTPluginsFolders();
    return existing.empty() ? std::string() : existing.front();
}

std::string FindDefaultVST3PluginsFolder()
{
    const std::vector<std::string> candidates = GetVST3PluginsFolders();
    std::string folder = FirstExisting(candidates);
    // The fallback may name a folder that is not on the disk yet; front() is valid because the
    // candidate list has three fixed entries.
    return folder.empty() ? candidates.front() : folder;
}

const std::string& GetDefaultVSTPluginsFolder()
{
    static const std::string folder = FindDefaultVSTPluginsFolder();
    return folder;
}

const std::string& GetDefaultVSTPluginsFolderList()
{
    static const std::string list = [] {
        std::string joined;
        // The separator goes before a folder unless nothing was joined yet, so folders a and b
        // give "a;b", with no ";" at either end.
        for (const std::string& folder : FindExistingVSTPluginsFolders())
            joined += (joined.empty() ? "" : ";") + folder;
        return joined;
    }();
    return list;
}

const std::string& GetDefaultVST3PluginsFolder()
{
    static const std::string folder = FindDefaultVST3PluginsFolder();
    return folder;
}

const char* GetVSTPluginExtension()
{
    return "so";
}

const char* GetVST3PluginExtension()
{
    return "vst3";
}

} // namespace Zorvik::Audio::PluginHost
