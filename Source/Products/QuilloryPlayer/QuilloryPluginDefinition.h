#pragma once

#include "Zorvik/Audio/Plugin/CAudioPluginOptions.h"

#include <cstdint>

namespace Zorvik::Audio::DSP {
class IFilter;
class IConstFilterProductInfo;
} // namespace Zorvik::Audio::DSP

namespace Zorvik::Audio::Plugin {
class IPackageInfo;
class IPluginGUI;
} // namespace Zorvik::Audio::Plugin

// What makes the module this product: the packaged project loaded while the module loads, and
// the parts of one plug-in instance made from it. Everything read here was fixed at module
// load, so instances made on different threads need no lock.
namespace PluginsFilters {

class CQuilloryPlayer;
class CQvyPlayerProject;

// True when the packaged project loaded; otherwise tells the user that the plug-in data is
// damaged (at every call) and answers false.
bool CheckPluginData();
// The project's four-character identifier, first character in the most significant byte.
std::int32_t GetPluginUniqueID();
// A new player of the project, owned by the caller; null when it cannot be made.
Zorvik::Audio::DSP::IFilter* CreatePluginFilter();
// The editor object of the instance whose player is given, or null for a plug-in without editor.
Zorvik::Audio::Plugin::IPluginGUI* CreatePluginGUI(const CQuilloryPlayer& player);
// The project's descriptions, valid for the life of the module.
const Zorvik::Audio::DSP::IConstFilterProductInfo* GetPluginProductInfo();
const Zorvik::Audio::Plugin::IPackageInfo* GetPluginPackageInfo();
// Output-data steps per second.
double GetPluginOutputDataRate();
// Fills the options of the product's instances and returns them.
Zorvik::Audio::Plugin::CAudioPluginOptions& GetPluginOptions(Zorvik::Audio::Plugin::CAudioPluginOptions& options);
// Whether "Skins/default.xml" lies in the module's data folder.
bool DefaultSkinExists();
// A new skin editor for the instance whose player is given, with the product's placeholder
// actions and the defines that tell skins the counts of the player's script; owned by the caller.
Zorvik::Audio::Plugin::IPluginGUI* CreatePluginSkinGUI(const CQuilloryPlayer& player);
// The project loaded at module start.
const CQvyPlayerProject& GetPlayerProject();

} // namespace PluginsFilters
