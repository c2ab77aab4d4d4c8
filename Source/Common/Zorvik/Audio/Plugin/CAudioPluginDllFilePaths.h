#pragma once

#include "Zorvik/Audio/Plugin/CAudioPluginFilePathsBase.h"

namespace Zorvik::Audio::Plugin {

class IPackageInfo;

// The paths of a plug-in packaged as this module. The data folder lies beside the module
// ("<module name> data") and is only read; the settings folder (application data, the
// manufacturer, the module's name) and the user folders (documents, the manufacturer, the
// package name or else the module's name, the component name, with "Presets" and "Skins")
// are created when missing. Without a package, or without its manufacturer, the manufacturer
// is "Tarnwick Audio". Folders that cannot be made are not reported: the files in them then
// fail to load or save on their own.
class CAudioPluginDllFilePaths : public CAudioPluginFilePathsBase {
public:
    static constexpr const char* DefaultManufacturer = "Tarnwick Audio";

    // The package may be null.
    explicit CAudioPluginDllFilePaths(const IPackageInfo* package);
};

} // namespace Zorvik::Audio::Plugin
