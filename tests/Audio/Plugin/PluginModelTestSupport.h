/*
 * Stands in for the real skin models and their loader, so that tests can see when a model is
 * created, loaded, read and deleted. The factory hands each model the address of its own deletion
 * counter, so it has to outlive the models it made. Both load calls end in one private loader,
 * which takes the file's text as an instruction; the plug-in variant first records the pointers it
 * was given.
 */
#pragma once

#include "TempFolder.h"
#include "Zorvik/SkinEngine/CSkinModel.h"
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
// to load ("error"). It starts enabled, as a loaded model is.
class CPluginModelTestSkinModel : public AppEngine::CSkinModel {
public:
    CPluginModelTestSkinModel(int* deleted, System::IThreadInvoker* invoker)
        : CSkinModel(nullptr, invoker, nullptr, nullptr), m_deleted(deleted)
    {
        CSkinModel::Enable(true);
    }
    ~CPluginModelTestSkinModel() override { ++*m_deleted; }

    bool SerializeTo(Serialization::IWriteDataStream& stream) const override { return stream.WriteInt32("level", level); }
    bool DeSerializeFrom(const Serialization::IReadDataStream& stream) override
    {
        // Kept before anything is read, so a test can tell whether the model was disabled while
        // its state came in.
        enabledWhenRead = IsEnabled();
        // With level at 5 and no "level" in the stream, a full stream gives 0 and an incremental
        // one leaves 5.
        if (!stream.ReadInt32("level", &level) && !stream.IsIncremental()) {
            level = 0;
        }
        return true;
    }
    void SetLevel(int value)
    {
        level = value;
        // Notifies even when the value is unchanged. The reference cast throws std::bad_cast if
        // the event cannot be notified.
        dynamic_cast<Core::INotify&>(*GetStateChangedEvent()).Notify();
    }

    int level = 0;
    bool enabledWhenRead = true;

private:
    int* m_deleted;
};

class CPluginModelTestFactory : public IPluginModelFactory {
public:
    AppEngine::ISkinModel* CreateModel(System::ITimerProvider&, System::IThreadInvoker& invoker,
                                       DataModel::Objects::ICustomPropertyInitFactory* initFactory) override
    {
        ++created;
        // Once false it stays false, so one creation off the invoker's thread shows however many
        // follow.
        onModelThread = onModelThread && invoker.IsInvokerThread();
        // A null factory does not erase the last one seen.
        if (initFactory != nullptr)
            lastInitFactory = initFactory;
        return new CPluginModelTestSkinModel(&deleted, &invoker);
    }
    bool LoadModelFile(const char* path, AppEngine::ISkinModel& model, Core::IMessageLog& log, AppEngine::ModelPreparer) override
    {
        return Load(path, model, log);
    }
    bool LoadPluginModelFile(const char* path, AppEngine::ISkinModel& model, IPluginGUIConnections* connections,
                             Core::IMessageLog& log,
                             Core::ICommand* modelChanged, AppEngine::ISkinModel* sharedModel, AppEngine::ISkinModel* globalModel,
                             AppEngine::ModelPreparer) override
    {
        // Overwritten by each call, null included, while LoadModelFile leaves them alone.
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
    IPluginGUIConnections* lastConnections = nullptr;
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
            log.LogMessage(Core::kMessageError, "parse error", 0);
            return true;
        }
        // Matches at the start only: "name=Main" names the model "Main", and other text leaves the
        // name as it was.
        if (text.rfind("name=", 0) == 0) {
            fake.SetName(text.substr(5).c_str());
        }
        return true;
    }
};

} // namespace ZorvikTest
