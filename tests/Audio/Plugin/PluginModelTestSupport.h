#pragma once

#include "TempFolder.h"
#include "Zorvik/AppEngine/ISkinModel.h"
#include "Zorvik/Audio/Plugin/IPluginModelFactory.h"
#include "Zorvik/Core/CEventProvider.h"
#include "Zorvik/Core/IMessageLog.h"
#include "Zorvik/Core/IVoid.h"
#include "Zorvik/Runtime/CDynamicObjectsDictionary.h"
#include "Zorvik/Serialization/IReadDataStream.h"
#include "Zorvik/Serialization/IWriteDataStream.h"
#include "Zorvik/System/IThreadInvoker.h"

#include <memory>
#include <string>
#include <vector>

namespace ZorvikTest {

using namespace Zorvik;
using namespace Zorvik::Audio::Plugin;

// A skin model holding one value, "level", whose model file names it ("name=...") or fails
// to load ("error").
class CPluginModelTestSkinModel : public AppEngine::ISkinModel {
public:
    CPluginModelTestSkinModel(int* deleted, System::IThreadInvoker* invoker) : m_deleted(deleted), m_invoker(invoker) {}
    ~CPluginModelTestSkinModel() override { ++*m_deleted; }

    const char* GetName() const override { return name.c_str(); }
    void SetMessageLog(Core::IMessageLog* log) override { this->log = log; }
    void AddOwnedObject(Core::IDestroy* object) override { m_owned.emplace_back(object); }
    Core::IEventProvider* GetStateChangedEvent() override { return &stateChanged; }
    const Runtime::IConstDynamicObjectsDictionary* GetNamedObjects() const override { return &objects; }
    System::IThreadInvoker* GetThreadInvoker() override { return m_invoker; }
    void Enable(bool enable) override
    {
        if (enable != enabled) {
            enabled = enable;
            enableChanged.Notify();
        }
    }
    bool IsEnabled() const override { return enabled; }
    Core::IEventProvider* GetEnableChangedEvent() override { return &enableChanged; }
    bool SerializeTo(Serialization::IWriteDataStream& stream) const override { return stream.WriteInt32("level", level); }
    bool DeSerializeFrom(const Serialization::IReadDataStream& stream) override
    {
        enabledWhenRead = enabled;
        if (!stream.ReadInt32("level", &level) && !stream.IsIncremental()) {
            level = 0;
        }
        return true;
    }
    void SetLevel(int value)
    {
        level = value;
        stateChanged.Notify();
    }

    std::string name;
    int level = 0;
    bool enabled = true;
    bool enabledWhenRead = true;
    Core::IMessageLog* log = nullptr;
    Core::CEventProvider stateChanged;
    Core::CEventProvider enableChanged;
    Runtime::CDynamicObjectsDictionary objects;

private:
    int* m_deleted;
    System::IThreadInvoker* m_invoker;
    std::vector<std::unique_ptr<Core::IDestroy>> m_owned;
};

class CPluginModelTestFactory : public IPluginModelFactory {
public:
    AppEngine::ISkinModel* CreateModel(System::ITimerProvider&, System::IThreadInvoker& invoker,
                                       DataModel::Objects::ICustomPropertyInitFactory* initFactory) override
    {
        ++created;
        onModelThread = onModelThread && invoker.IsInvokerThread();
        if (initFactory != nullptr)
            lastInitFactory = initFactory;
        return new CPluginModelTestSkinModel(&deleted, &invoker);
    }
    bool LoadModelFile(const char* path, AppEngine::ISkinModel& model, Core::IMessageLog& log, ModelPreparer) override
    {
        return Load(path, model, log);
    }
    bool LoadPluginModelFile(const char* path, AppEngine::ISkinModel& model, const IPluginGUIConnections* connections,
                             Core::IMessageLog& log,
                             Core::ICommand* modelChanged, AppEngine::ISkinModel* sharedModel, AppEngine::ISkinModel* globalModel,
                             ModelPreparer) override
    {
        lastConnections = connections;
        lastModelChanged = modelChanged;
        lastShared = sharedModel;
        lastGlobal = globalModel;
        return Load(path, model, log);
    }

    int created = 0;
    int deleted = 0;
    bool onModelThread = true;
    Core::ICommand* lastModelChanged = nullptr;
    const IPluginGUIConnections* lastConnections = nullptr;
    DataModel::Objects::ICustomPropertyInitFactory* lastInitFactory = nullptr;
    AppEngine::ISkinModel* lastShared = nullptr;
    AppEngine::ISkinModel* lastGlobal = nullptr;

private:
    bool Load(const char* path, AppEngine::ISkinModel& model, Core::IMessageLog& log)
    {
        auto& fake = dynamic_cast<CPluginModelTestSkinModel&>(model);
        const std::string text = Zorvik::Tests::ReadFile(path);
        if (text == "error") {
            // A parse error is logged; the load itself still answers true.
            (fake.log != nullptr ? *fake.log : log).LogMessage(Core::kMessageError, "parse error", 0);
            return true;
        }
        if (text.rfind("name=", 0) == 0) {
            fake.name = text.substr(5);
        }
        return true;
    }
};

} // namespace ZorvikTest
