#pragma once

#include "Zorvik/Audio/Plugin/IAudioPluginModel.h"
#include "Zorvik/Audio/Plugin/IPluginModelFactory.h"
#include "Zorvik/Core/CCharString.h"
#include "Zorvik/Core/TCommand.h"
#include "Zorvik/Core/TSingletonInstance.h"
#include "Zorvik/Serialization/ISerializable.h"
#include "Zorvik/System/CCriticalSection.h"
#include "Zorvik/System/CMTEventProvider.h"
#include "Zorvik/System/CMessageLoopThread.h"

#include <functional>

namespace Zorvik::Audio::Plugin {

// What the plug-in model takes from the plug-in's connections record: the model files and the
// global settings folder of its data paths (empty when it has none), the initialisers of custom
// property values, and the record itself, from which the model loader publishes the plug-in's
// objects.
struct CPluginModelConnections {
    Core::CCharString modelFile;
    Core::CCharString sharedModelFile;
    Core::CCharString globalModelFile;
    Core::CCharString globalSettingsFolder;
    DataModel::Objects::ICustomPropertyInitFactory* customPropertyInitFactory = nullptr;
    IPluginGUIConnections* record = nullptr;
};

// The models of one plug-in instance: its own model ("model.model"), owned; the shared model
// ("shared.model") and the global model ("global.model"), one per process and file, counted
// per user in a process-wide table and deleted with their last user. The global model's state
// is saved beside the global settings on every change. Every load, unload, enable and state
// transfer runs on one message-loop thread that all instances of the process share, and the
// caller waits for it; the table is touched only there.
class CAudioPluginModel : public virtual IAudioPluginModel, public virtual Serialization::ISerializable {
public:
    // Without a factory no model loads.
    CAudioPluginModel(IPluginModelFactory* factory, AppEngine::ModelPreparer preparer);
    CAudioPluginModel(const CAudioPluginModel&) = delete;
    CAudioPluginModel& operator=(const CAudioPluginModel&) = delete;
    ~CAudioPluginModel() override;

    // Copies the connections and loads the global, shared and own models; null unloads them
    // in the other order.
    void SetConnections(const CPluginModelConnections* connections);

    // Empty when the connections name no such file.
    virtual void GetModelFile(Core::CCharString& path) const;
    virtual void GetSharedModelFile(Core::CCharString& path) const;
    virtual void GetGlobalModelFile(Core::CCharString& path) const;

    const AppEngine::ISkinModel* GetModel() const override { return m_model; }
    AppEngine::ISkinModel* GetModel() override { return m_model; }
    const AppEngine::ISkinModel* GetSharedModel() const override { return m_sharedModel; }
    AppEngine::ISkinModel* GetSharedModel() override { return m_sharedModel; }
    const AppEngine::ISkinModel* GetGlobalModel() const override { return m_globalModel; }
    AppEngine::ISkinModel* GetGlobalModel() override { return m_globalModel; }
    Core::IEventProvider& GetModelChangedEvent() override { return m_modelChanged; }

    // The own model's enable state; true without one.
    void Enable(bool enable) override;
    bool IsEnabled() const override;
    Core::IEventProvider* GetEnableChangedEvent() override { return &m_enableChanged; }

    // The own model's state as the object named after the model ("model" when unnamed).
    bool SerializeTo(Serialization::IWriteDataStream& stream) const override;
    // Without that object a complete stream resets the model to its defaults; an incremental
    // one leaves it as it is.
    bool DeSerializeFrom(const Serialization::IReadDataStream& stream) override;

private:
    using ModelThread = Core::TSingletonInstance<System::CMessageLoopThread, System::CCriticalSection>;

    void RunOnModelThread(const std::function<void()>& work) const;
    bool IsLoadable(const Core::CCharString& path) const;
    AppEngine::ISkinModel* TakeProcessModel(const Core::CCharString& path, bool global);
    void AttachStateFile(AppEngine::ISkinModel& model, const Core::CCharString& modelPath);
    void LoadGlobalModel();
    void LoadSharedModel();
    void LoadModel();
    void UnloadModel();
    void UnloadSharedModel();
    void UnloadGlobalModel();
    const char* GetStateObjectName() const;

    AppEngine::ISkinModel* m_model = nullptr;
    AppEngine::ISkinModel* m_sharedModel = nullptr;
    AppEngine::ISkinModel* m_globalModel = nullptr;
    CPluginModelConnections m_connections;
    mutable ModelThread m_modelThread;
    Core::CCharString m_modelPath;
    Core::CCharString m_sharedModelPath;
    Core::CCharString m_globalModelPath;
    System::CMTEventProvider m_modelChanged;
    Core::TCommand<System::CMTEventProvider, void> m_notifyModelChanged;
    System::CMTEventProvider m_enableChanged;
    Core::TCommand<System::CMTEventProvider, void> m_notifyEnableChanged;
    IPluginModelFactory* m_factory;
    AppEngine::ModelPreparer m_preparer;
};

} // namespace Zorvik::Audio::Plugin
