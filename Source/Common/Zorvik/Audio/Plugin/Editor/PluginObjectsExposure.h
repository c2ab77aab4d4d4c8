#pragma once

namespace Zorvik::Core {
class ICommand;
}
namespace Zorvik::AppEngine {
class ISkinModel;
class ISkinModelExposure;
} // namespace Zorvik::AppEngine

namespace Zorvik::Audio::Plugin {

class IPluginGUIConnections;

// Publishes the plug-in's values, collections and MIDI settings in the model under their
// "dsp." and "midi." names, each through a timer proxy of the model's timer provider. With an
// exposure set only the names it holds are made ("midi.last_message" is made in any case).
// valueListener hears every writable object, secondValueListener the same except enumeration
// input parameters, the MIDI listeners their own settings. Everything made is owned by the
// model, and every listener is removed when the model disconnects.
void ExposePluginObjects(IPluginGUIConnections& connections, AppEngine::ISkinModel& model,
                         AppEngine::ISkinModelExposure* exposure, Core::ICommand* valueListener,
                         Core::ICommand* secondValueListener, Core::ICommand* midiInputListener,
                         Core::ICommand* midiOutputListener, bool pollValues);

} // namespace Zorvik::Audio::Plugin
