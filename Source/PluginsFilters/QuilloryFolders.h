#pragma once

#include "Zorvik/Core/CCharString.h"

// The folders the scripted filter finds scripts in and writes its log to.
namespace PluginsFilters {

// The documents folder, then the company (default "Tarnwick Audio"), then the product (default
// "Tarnwick's Quillory"). Nothing is made on the disk here: the script log makes its folder, and
// CopyScriptLibrary the user scripts folder.
Zorvik::Core::CCharString GetUserDocumentsFolder(const char* company, const char* product);
// "Logs" in the user documents folder of the company and product: where the DSP logs of the
// instances and the plug-in's log lie.
Zorvik::Core::CCharString GetLogFolder(const char* company, const char* product);
inline constexpr char kPluginLogName[] = "plugin.log";
// The plug-in's log in its log folder: what its editor's boxes and its DSP scripts told, kept
// across sessions and shared by every instance (see CoreUtilities/SharedLogFile.h).
Zorvik::Core::CCharString GetPluginLogPath(const char* company, const char* product);
// "Scripts" in the user documents folder of the default names, normalised, ending in "/".
Zorvik::Core::CCharString GetUserScriptsFolder();
// "Resources/dsp-scripts" in the module's data folder, normalised, ending in "/".
Zorvik::Core::CCharString GetFactoryScriptsFolder();
// The documents folder, normalised, ending in "/".
Zorvik::Core::CCharString GetUserDocumentsPath();
// The path from the module's data folder when it lies there ("Skins/default.xml"), else the path.
Zorvik::Core::CCharString GetPathFromDataFolder(const char* path);
// When a company or product name is given, makes the user scripts folder and, when the factory
// folder "library" exists, copies it with everything below it there. Failures are silent: the
// filter works without the copy.
bool CopyScriptLibrary(const char* company, const char* product, const char* factoryScriptsFolder);

} // namespace PluginsFilters
