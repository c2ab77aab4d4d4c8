#pragma once

namespace Zorvik::Containers {
class INamedAttributes;
}

namespace Zorvik::Audio::Plugin {

class IPluginGUIConnections;

// Defines the plug-in's identity and shape for skin and model files to substitute: audio
// channel counts, product texts, folders and the count of each kind of published object. A
// part of the plug-in that is missing defines nothing, except the counts, which are then "0".
void DefinePluginConstants(IPluginGUIConnections& connections, Containers::INamedAttributes& defines);

} // namespace Zorvik::Audio::Plugin
