#pragma once

#include "Zorvik/Core/CCharString.h"

#include <chrono>

namespace Zorvik::Audio::DSP {
class IProcessInfo;
}

namespace PluginsFilters {

// What the player hands the scripted filter it builds.
struct PlayerSettings {
    // The script's folder; empty: the factory scripts folder.
    Zorvik::Core::CCharString scriptsFolder;
    Zorvik::Core::CCharString scriptFileName;
    // Company and product folder names in the user's documents folder.
    Zorvik::Core::CCharString packageManufacturer;
    Zorvik::Core::CCharString packageName;
    // The plug-in's name, which the records of the plug-in's log give as their writer's.
    Zorvik::Core::CCharString pluginName;
    bool useCustomParameters = false;
    bool hideUnusedParameters = false;
    bool enableMeters = true;
    // The project's audio configuration, or null.
    const Zorvik::Audio::DSP::IProcessInfo* audioConfig = nullptr;
    // How long one call into the script may run before it is aborted: far longer than any
    // block may take, so that only a script that hangs reaches it.
    std::chrono::milliseconds scriptCallLimit{2000};
};

} // namespace PluginsFilters
