#pragma once

#include "Zorvik/Audio/Plugin/IPluginModelFactory.h"

namespace PluginsFilters {

// The product's plug-in models: skin models, filled from the model files of the data folder.
// A load's messages go to the given log, which the model's own lookups report to meanwhile.
class CQuilloryModelFactory : public Zorvik::Audio::Plugin::IPluginModelFactory {
public:
    Zorvik::AppEngine::ISkinModel* CreateModel(Zorvik::System::ITimerProvider& timers, Zorvik::System::IThreadInvoker& invoker,
                                               Zorvik::DataModel::Objects::ICustomPropertyInitFactory* initFactory) override;
    bool LoadModelFile(const char* path, Zorvik::AppEngine::ISkinModel& model, Zorvik::Core::IMessageLog& log,
                       Zorvik::AppEngine::ModelPreparer preparer) override;
    // The per-instance model file, with the plug-in's constants and the plug-in's, the shared
    // and the global models' objects it names; without a record, as any model file.
    bool LoadPluginModelFile(const char* path, Zorvik::AppEngine::ISkinModel& model,
                             Zorvik::Audio::Plugin::IPluginGUIConnections* connections, Zorvik::Core::IMessageLog& log,
                             Zorvik::Core::ICommand* modelChanged, Zorvik::AppEngine::ISkinModel* sharedModel,
                             Zorvik::AppEngine::ISkinModel* globalModel, Zorvik::AppEngine::ModelPreparer preparer) override;
};

} // namespace PluginsFilters
