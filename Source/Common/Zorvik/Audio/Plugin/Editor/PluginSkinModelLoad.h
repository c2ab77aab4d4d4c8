#pragma once

#include "Zorvik/DataModel/AppEngine/ModelPreparer.h"

namespace Zorvik::Core {
class ICommand;
class IMessageLog;
} // namespace Zorvik::Core
namespace Zorvik::AppEngine {
class ISkinModel;
}

namespace Zorvik::Audio::Plugin {

class IPluginGUIConnections;

// Loads a model file into the plug-in's model. The file sees the plug-in's constants as
// defines; after its pre-parse, the plug-in objects it names are published (the two value
// listeners on their changes, polling off, no MIDI listeners) and the objects of the first,
// then the second source model that it names are shared under their models' names. The
// preparer, when given, may add action types and defines before the file is read. Problems go
// to the log; false when the file did not load. A failed pre-parse publishes and imports nothing.
bool LoadPluginSkinModel(const char* path, AppEngine::ISkinModel& model, IPluginGUIConnections& connections,
                         Core::IMessageLog& log, Core::ICommand* valueListener, Core::ICommand* secondValueListener,
                         AppEngine::ISkinModel* firstSource, AppEngine::ISkinModel* secondSource,
                         AppEngine::ModelPreparer preparer);

} // namespace Zorvik::Audio::Plugin
