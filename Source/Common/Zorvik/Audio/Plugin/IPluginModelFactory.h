#pragma once

#include "Zorvik/DataModel/AppEngine/ModelPreparer.h"

namespace Zorvik::AppEngine {
class ISkinModel;
}

namespace Zorvik::Core {
class ICommand;
class IMessageLog;
} // namespace Zorvik::Core

namespace Zorvik::DataModel::Objects {
class ICustomPropertyInitFactory;
}

namespace Zorvik::System {
class IThreadInvoker;
class ITimerProvider;
} // namespace Zorvik::System

namespace Zorvik::Audio::Plugin {

class IPluginGUIConnections;

// Makes skin models and loads model files into them: the skin engine's model and model
// factory stand behind it. Loads report their problems to the log; one error discards the model.
class IPluginModelFactory {
public:
    // A new empty model, owned by the caller, whose timers and calls run on the given loop.
    virtual AppEngine::ISkinModel* CreateModel(System::ITimerProvider& timers, System::IThreadInvoker& invoker,
                                               DataModel::Objects::ICustomPropertyInitFactory* initFactory) = 0;
    // Pre-parses and loads a model file, the preparer (when given) first.
    virtual bool LoadModelFile(const char* path, AppEngine::ISkinModel& model, Core::IMessageLog& log, AppEngine::ModelPreparer preparer) = 0;
    // Also publishes the plug-in's constants and objects from the connections record (with the
    // model-changed command on their value-changed events; the model writes through to the
    // plug-in's inputs) and makes the objects of the shared model, then of the global model,
    // reachable from the model.
    virtual bool LoadPluginModelFile(const char* path, AppEngine::ISkinModel& model, IPluginGUIConnections* connections,
                                     Core::IMessageLog& log, Core::ICommand* modelChanged, AppEngine::ISkinModel* sharedModel,
                                     AppEngine::ISkinModel* globalModel, AppEngine::ModelPreparer preparer) = 0;
    virtual ~IPluginModelFactory() = default;
};

} // namespace Zorvik::Audio::Plugin
