/*
 * Checks how a plug-in instance connects its model and its custom property values. The first test
 * follows one model level from a change through the saved text into a second instance that shares
 * the folder and factory, then shuts the first instance down. The second test puts a property into
 * the filter whose default value counts the connections and audio set-ups made on it. Clones of
 * that value write to one shared log, so the test can read what happened to copies it has no
 * pointer to. Both tests depend on order: construction, use, then shut-down.
 */
#include "Audio/Plugin/InternalsFixture.h"
#include "NotificationCounter.h"
#include "PluginModelTestSupport.h"
#include "Zorvik/Audio/DSP/IAudioInit.h"
#include "Zorvik/Audio/Plugin/IMetadataConnect.h"
#include "Zorvik/Audio/Plugin/IPreferencesConnect.h"
#include "Zorvik/CoreUtilities/TextFunctions.h"
#include "Zorvik/DataModel/CObjectInfo.h"
#include "Zorvik/DataModel/Objects/CMTSharedMetadata.h"
#include "Zorvik/DataModel/Objects/IConstCustomPropertyInfo.h"
#include "Zorvik/DataModel/Objects/IDynamicPropertyValue.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

using namespace ZorvikTest;
using Zorvik::Tests::TempFolder;

namespace {

// What the plug-in did to the custom property values of one test, shared by all their clones.
struct CConnectionLog {
    // The counters are bumped by whichever clone is called, so they tell how often something
    // happened across all clones, not how many values are connected now.
    int metadataConnects = 0;
    int metadataDisconnects = 0;
    int preferencesConnects = 0;
    int preferencesDisconnects = 0;
    int inits = 0;
    // Holds the default settings until the first InitAudio call; each later call overwrites it, so
    // it tells about the latest set-up and not about the value that received it.
    Zorvik::Audio::DSP::CAudioInitSettings lastSettings;
};

// A custom property value that takes every connection the plug-in offers (like a hosted plug-in)
// and counts as changed whenever it is stored.
class CConnectedTestValue : public virtual Zorvik::DataModel::Objects::IDynamicPropertyValue,
                            public virtual Zorvik::Audio::DSP::IAudioInit,
                            public virtual Zorvik::Audio::DSP::ISampleRateTarget,
                            public virtual IPreferencesConnect,
                            public virtual IMetadataConnect {
public:
    static constexpr char ClassGUID[] = "{3B7E0C2A-91D4-4F6B-8C15-7A2E9D0F4B63}";

    explicit CConnectedTestValue(std::shared_ptr<CConnectionLog> log) : m_log(std::move(log)) {}

    // Forwards to the other overload so that the list of interfaces exists once. Casting const
    // away does no harm here because that overload changes no member.
    const void* GetInterface(const char* guid) const override
    {
        return const_cast<CConnectedTestValue*>(this)->GetInterface(guid);
    }
    // The result travels as a void pointer, so each branch first casts to the exact base that was
    // asked for. With several virtual bases their addresses can differ, and returning plain this
    // for an interface would give the caller a wrong pointer. A new base needs its own branch
    // here, or a query for it ends in the null at the bottom.
    void* GetInterface(const char* guid) override
    {
        using Zorvik::CoreUtilities::StrEqual;
        if (StrEqual(guid, ClassGUID))
            return this;
        if (StrEqual(guid, Zorvik::Audio::DSP::IAudioInit::InterfaceGUID))
            return static_cast<Zorvik::Audio::DSP::IAudioInit*>(this);
        if (StrEqual(guid, Zorvik::Audio::DSP::ISampleRateTarget::InterfaceGUID))
            return static_cast<Zorvik::Audio::DSP::ISampleRateTarget*>(this);
        if (StrEqual(guid, IPreferencesConnect::InterfaceGUID))
            return static_cast<IPreferencesConnect*>(this);
        if (StrEqual(guid, IMetadataConnect::InterfaceGUID))
            return static_cast<IMetadataConnect*>(this);
        return nullptr;
    }
    const char* GetTypeGUID() const override { return ClassGUID; }
    bool SerializeTo(Zorvik::Serialization::IWriteDataStream&) const override { return true; }
    bool DeSerializeFrom(const Zorvik::Serialization::IReadDataStream&) override { return true; }
    // The copy gets the same log pointer, not a log of its own; otherwise connections made on a
    // stored clone would be lost to the test. The sample rate is copied by value, so later changes
    // to it stay with one clone.
    IDynamicPropertyValue* Clone() const override
    {
        auto* copy = new CConnectedTestValue(m_log);
        copy->m_sampleRate = m_sampleRate;
        return copy;
    }
    bool IsSameType(const IDynamicPropertyValue&) const override { return false; }

    // Copies the settings into the log, so the test can check them after the call has returned.
    void InitAudio(const Zorvik::Audio::DSP::CAudioInitSettings& settings) override
    {
        ++m_log->inits;
        m_log->lastSettings = settings;
    }
    void SetSampleRate(double sampleRate) override { m_sampleRate = sampleRate; }
    double GetSampleRate() const override { return m_sampleRate; }
    void ConnectPreferences(Zorvik::Runtime::INamedObjectsFactory&) override { ++m_log->preferencesConnects; }
    void DisconnectPreferences() override { ++m_log->preferencesDisconnects; }
    void ConnectMetadata(Zorvik::Runtime::INamedObjectsFactory&) override { ++m_log->metadataConnects; }
    void DisconnectMetadata() override { ++m_log->metadataDisconnects; }

private:
    std::shared_ptr<CConnectionLog> m_log;
    double m_sampleRate = 0.0;
};

// A custom property with metadata whose default is a connected test value.
class CConnectedPropertyInfo : public Zorvik::DataModel::CObjectInfo,
                               public virtual Zorvik::DataModel::Objects::IConstCustomPropertyInfo {
public:
    // The log ends up inside the default value, and the caller keeps its own shared pointer to
    // read the counts.
    CConnectedPropertyInfo(std::shared_ptr<CConnectionLog> log, const Zorvik::Runtime::IClonableNamedObjectsFactory* metadata)
        : CObjectInfo("Slot", nullptr, metadata), m_default(std::move(log))
    {
    }
    const Zorvik::DataModel::Objects::IDynamicPropertyValue& GetDefaultValue() const override { return m_default; }

private:
    CConnectedTestValue m_default;
};

// Gives null both for a null model and for one of another type, so callers test the model or the
// result before they use it.
CPluginModelTestSkinModel* TestModelOf(Zorvik::AppEngine::ISkinModel* model)
{
    return dynamic_cast<CPluginModelTestSkinModel*>(model);
}

} // namespace

TEST(InternalsModel, TheModelIsConnectedSavedWithTheStateAndDisabledWhileOneLoads)
{
    TempFolder folder;
    std::filesystem::create_directories(folder.PathOf("Model"));
    folder.WriteFile("Model/model.model", "name=Main");
    folder.WriteFile("Model/global.model", "");
    CPluginModelTestFactory factory;
    CInternalsFixture f(folder, {}, true, false, &factory);
    CAudioPluginModel& model = f.internals->GetPluginModel();
    CGUIConnections& connections = f.internals->GetConnections();
    EXPECT_EQ(connections.GetPluginModel(), &model);
    ASSERT_NE(model.GetModel(), nullptr);
    EXPECT_NE(model.GetGlobalModel(), nullptr);
    // These two checks come before the second fixture is built, because that one uses the same
    // factory and the members hold what was last handed over.
    EXPECT_EQ(factory.lastConnections, &connections) << "the model publishes the plug-in's objects";
    EXPECT_EQ(factory.lastInitFactory, connections.GetCustomPropertyInitFactory());

    // The listener is added after the fixture is built, so notifications from the construction are
    // not counted and the single SetLevel call must account for exactly one.
    CNotificationCounter stateChanged;
    f.internals->GetStateChangedEvent()->AddListener(&stateChanged);
    TestModelOf(model.GetModel())->SetLevel(5);
    EXPECT_EQ(stateChanged.count, 1) << "a model change is a change of the plug-in state";
    // The counter is declared after the fixture and is destroyed before it, so it has to leave the
    // event while both still exist.
    f.internals->GetStateChangedEvent()->RemoveListener(&stateChanged);

    Zorvik::Core::CCharString chunk;
    ASSERT_TRUE(f.internals->SaveStateToText(chunk));
    EXPECT_NE(std::string(chunk.GetString()).find("<model>"), std::string::npos);

    CInternalsFixture fresh(folder, {}, true, false, &factory);
    // This pointer is taken before the load and read after it, so the checks below also need the
    // load to fill the existing model instead of replacing it.
    CPluginModelTestSkinModel* freshModel = TestModelOf(fresh.internals->GetPluginModel().GetModel());
    ASSERT_NE(freshModel, nullptr);
    ASSERT_TRUE(fresh.internals->LoadStateFromText(chunk.GetString(), chunk.GetLength()));
    // The 5 was set on the first instance, went into the text chunk and arrives here; the second
    // instance was never given it directly.
    EXPECT_EQ(freshModel->level, 5);
    EXPECT_FALSE(freshModel->enabledWhenRead) << "the model is disabled while the state loads";
    EXPECT_TRUE(freshModel->IsEnabled());

    f.internals->Shutdown();
    // The reference to the plug-in model stays usable after shut-down, since the internals object
    // still exists; what it returns for the model is now null.
    EXPECT_EQ(model.GetModel(), nullptr) << "shut-down hands the model a null record";
    EXPECT_NE(fresh.internals->GetPluginModel().GetGlobalModel(), nullptr) << "the other instance keeps the global model";
}

TEST(InternalsModel, CustomPropertyValuesAreConnectedAndGivenBackAtShutDown)
{
    TempFolder folder;
    std::filesystem::create_directories(folder.PathOf("Model"));
    folder.WriteFile("Model/global.model", "");
    auto log = std::make_shared<CConnectionLog>();
    Zorvik::DataModel::Objects::CMTSharedMetadata metadata;
    metadata.AddLockedItem();
    // The log, the metadata and this description are declared before the fixture, so they are
    // destroyed after it. The filter is handed the description by reference and would otherwise be
    // left with a dangling one during the fixture's destruction.
    CConnectedPropertyInfo info(log, &metadata);
    CPluginModelTestFactory factory;
    CInternalsFixture f(folder, {}, true, false, &factory,
                        [&](CInternalsTestFilter& filter) { filter.SetCustomPropertyInfo(info); });
    // The number of clones the plug-in connects is not part of the contract, so the positive
    // checks ask for at least one. The checks for zero are exact, because there a single early
    // call would be wrong.
    EXPECT_GE(log->metadataConnects, 1) << "the first value is connected to its description's metadata";
    EXPECT_EQ(log->preferencesConnects, 0) << "no global model before the instance is connected";

    f.internals->ResetCustomPropertiesToDefaults();
    EXPECT_GE(log->preferencesConnects, 1) << "new values reach the global model's objects";
    EXPECT_EQ(log->inits, 0) << "no audio set-up before the first one is made";

    f.internals->SetupProcessing(44100.0, InternalsSetup(256));
    EXPECT_GE(log->inits, 1);
    EXPECT_EQ(log->lastSettings.sampleRate, 44100.0);
    EXPECT_EQ(log->lastSettings.maxBlockSize, 256);
    EXPECT_EQ(log->lastSettings.connectedOutputs, 2);
    // The set-up may have initialised several clones, so the count of that moment is the baseline:
    // if it is 3, the reset below must bring it to 4 or more.
    const int initsAfterSetup = log->inits;
    f.internals->ResetCustomPropertiesToDefaults();
    EXPECT_GT(log->inits, initsAfterSetup) << "a new value gets the set-up of the moment";
    EXPECT_EQ(log->lastSettings.sampleRate, 44100.0);

    f.internals->Shutdown();
    EXPECT_GE(log->preferencesDisconnects, 1);
    EXPECT_GE(log->metadataDisconnects, 1);
}
