/*
 * Creates skin models and fills them from model files, choosing the plug-in loader when there are
 * connections and the plain loader otherwise. Both load paths hold a CModelLogScope, so the
 * model's message log is switched for the length of the load and put back on every way out.
 */
#include "CQuilloryModelFactory.h"

#include "Zorvik/Audio/Plugin/Editor/PluginSkinModelLoad.h"
#include "Zorvik/SkinEngine/CSkinModel.h"
#include "Zorvik/SkinEngine/LoadModelFile.h"

namespace PluginsFilters {

namespace {

// The model's lookups report to the load's log while the file is read, and to nothing after.
class CModelLogScope {
public:
    // A model that is not a CSkinModel makes the cast give null, and the scope then does nothing.
    CModelLogScope(Zorvik::AppEngine::ISkinModel& model, Zorvik::Core::IMessageLog& log)
        : m_model(dynamic_cast<Zorvik::AppEngine::CSkinModel*>(&model))
    {
        // SetMessageLog hands back the log it replaces, kept for the destructor to restore.
        if (m_model != nullptr)
            m_previous = m_model->SetMessageLog(&log);
    }
    // A copy would restore the log a second time, possibly while the load still runs.
    CModelLogScope(const CModelLogScope&) = delete;
    CModelLogScope& operator=(const CModelLogScope&) = delete;
    ~CModelLogScope()
    {
        if (m_model != nullptr)
            m_model->SetMessageLog(m_previous);
    }

private:
    // Not owned: the model must outlive the scope.
    Zorvik::AppEngine::CSkinModel* m_model;
    Zorvik::Core::IMessageLog* m_previous = nullptr;
};

} // namespace

Zorvik::AppEngine::ISkinModel* CQuilloryModelFactory::CreateModel(Zorvik::System::ITimerProvider& timers,
                                                                  Zorvik::System::IThreadInvoker& invoker,
                                                                  Zorvik::DataModel::Objects::ICustomPropertyInitFactory* initFactory)
{
    return new Zorvik::AppEngine::CSkinModel(&timers, &invoker, initFactory, nullptr);
}

bool CQuilloryModelFactory::LoadModelFile(const char* path, Zorvik::AppEngine::ISkinModel& model, Zorvik::Core::IMessageLog& log,
                                          Zorvik::AppEngine::ModelPreparer preparer)
{
    CModelLogScope scope(model, log);
    return Zorvik::AppEngine::LoadModelFile(path, &model, &log, preparer);
}

bool CQuilloryModelFactory::LoadPluginModelFile(const char* path, Zorvik::AppEngine::ISkinModel& model,
                                                Zorvik::Audio::Plugin::IPluginGUIConnections* connections,
                                                Zorvik::Core::IMessageLog& log, Zorvik::Core::ICommand* modelChanged,
                                                Zorvik::AppEngine::ISkinModel* sharedModel,
                                                Zorvik::AppEngine::ISkinModel* globalModel,
                                                Zorvik::AppEngine::ModelPreparer preparer)
{
    // A named local, so it lasts until the loader in the return statement has finished.
    CModelLogScope scope(model, log);
    // The plug-in loader takes the connections by reference, so null must branch off here;
    // modelChanged and the shared and global models are then unused.
    if (connections == nullptr)
        return Zorvik::AppEngine::LoadModelFile(path, &model, &log, preparer);
    return Zorvik::Audio::Plugin::LoadPluginSkinModel(path, model, *connections, log, modelChanged, nullptr, sharedModel,
                                                      globalModel, preparer);
}

} // namespace PluginsFilters
