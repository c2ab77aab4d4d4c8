/*
 * Runs CAudioPluginModel against real model files in a temporary folder, using a test factory that
 * counts the skin models created and deleted. Each test writes the files it wants found, then
 * passes the connections to SetConnections, and after that the own, shared and global models can
 * be fetched. The tests follow a shared model through two instances, a global model's state
 * through a settings file, and an own model's state through serialization. The last one covers
 * files that give no model and a missing factory.
 */
#include "Zorvik/DataModel/AppEngine/ISkinModel.h"
#include "Zorvik/Audio/Plugin/CAudioPluginModel.h"
#include "Zorvik/Core/CEventProvider.h"
#include "Zorvik/Core/IMessageLog.h"
#include "Zorvik/Core/IVoid.h"
#include "Zorvik/Serialization/CMemDataObject.h"
#include "Zorvik/Serialization/CXmlDataObject.h"

#include "NotificationCounter.h"
#include "Serialization/StreamFixtures.h"
#include "TempFolder.h"
#include "PluginModelTestSupport.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

using namespace Zorvik;
using namespace Zorvik::Audio::Plugin;
using ZorvikTest::IncrementalView;
using ZorvikTest::CPluginModelTestFactory;
using ZorvikTest::CPluginModelTestSkinModel;

namespace {

// Tests declare the fixture before their plugin models, so it is destroyed after them and the
// factory and connections they were given outlive them.
struct PluginModelFixture {
    PluginModelFixture()
    {
        // The three paths below point to files that do not exist yet, so a test picks the models
        // that can load by writing their files.
        std::filesystem::create_directories(folder.GetPath() / "Model");
        connections.modelFile = folder.PathOf("Model/model.model").c_str();
        connections.sharedModelFile = folder.PathOf("Model/shared.model").c_str();
        connections.globalModelFile = folder.PathOf("Model/global.model").c_str();
        connections.globalSettingsFolder = (folder.PathOf("Settings") + "/").c_str();
    }

    Zorvik::Tests::TempFolder folder;
    CPluginModelTestFactory factory;
    CPluginModelConnections connections;

    void WriteModelFile(const char* name, const std::string& text) { folder.WriteFile(std::string("Model/") + name, text); }
};

// Gives null for a null model or one of another type. The tests use the result unchecked, so the
// model must be there.
CPluginModelTestSkinModel* SkinModelOf(AppEngine::ISkinModel* model)
{
    return dynamic_cast<CPluginModelTestSkinModel*>(model);
}

} // namespace

TEST(CAudioPluginModel, InstancesShareTheSharedModelUntilBothUnloadIt)
{
    PluginModelFixture fixture;
    fixture.WriteModelFile("shared.model", "name=Shared");
    // An empty file is still a valid model file; it only lacks a name.
    fixture.WriteModelFile("model.model", "");
    CAudioPluginModel first(&fixture.factory, nullptr);
    CAudioPluginModel second(&fixture.factory, nullptr);
    first.SetConnections(&fixture.connections);
    second.SetConnections(&fixture.connections);
    ASSERT_NE(first.GetSharedModel(), nullptr);
    EXPECT_EQ(first.GetSharedModel(), second.GetSharedModel());
    EXPECT_NE(first.GetModel(), second.GetModel()) << "each instance has its own model";
    EXPECT_EQ(fixture.factory.lastShared, second.GetSharedModel()) << "the own model sees the shared one";
    // Two own models plus one shared model make three. No global model file was written, so none
    // is added for it.
    EXPECT_EQ(fixture.factory.created, 3);
    EXPECT_TRUE(fixture.factory.onModelThread);

    CNotificationCounter changed;
    second.GetModelChangedEvent().AddListener(&changed);
    SkinModelOf(first.GetSharedModel())->SetLevel(3);
    EXPECT_EQ(changed.count, 1) << "a shared state change reaches every instance";
    // The listener is a local that dies before the plugin models, so it has to leave the event
    // first.
    second.GetModelChangedEvent().RemoveListener(&changed);

    // Null connections unload this instance's models. The shared one survives because the second
    // instance still uses it, so the deleted count is 1 here and reaches 3 once the second
    // instance drops its own model and the shared one.
    first.SetConnections(nullptr);
    EXPECT_EQ(first.GetSharedModel(), nullptr);
    EXPECT_EQ(fixture.factory.deleted, 1) << "only the first instance's own model is gone";
    EXPECT_EQ(SkinModelOf(second.GetSharedModel())->level, 3);
    second.SetConnections(nullptr);
    EXPECT_EQ(fixture.factory.deleted, 3);
}

TEST(CAudioPluginModel, AnUnnamedGlobalModelKeepsItsStateInAFile)
{
    PluginModelFixture fixture;
    fixture.WriteModelFile("global.model", "");
    {
        // The inner scope destroys this instance before the settings file is read, so the check
        // covers what is on disk by the end of its life.
        CAudioPluginModel model(&fixture.factory, nullptr);
        model.SetConnections(&fixture.connections);
        ASSERT_NE(model.GetGlobalModel(), nullptr);
        SkinModelOf(model.GetGlobalModel())->SetLevel(7);
    }
    const std::string path = fixture.folder.PathOf("Settings/global.model.xml");
    Serialization::CXmlDataObject saved("Root", Serialization::CXmlBaseDataObject::Attributes);
    ASSERT_TRUE(saved.LoadFromFile(path.c_str()));
    EXPECT_NE(Zorvik::Tests::ReadFile(path).find("<Global>"), std::string::npos);
    // Starts at 0, so a 7 can only come from the file.
    int level = 0;
    ZorvikTest::FnReader reader([&](const Serialization::IReadDataStream& s) { return s.ReadInt32("level", &level); });
    // Without a name in the model file, the state is stored under the file name, here
    // "global.model".
    EXPECT_TRUE(saved.ReadObject("global.model", reader));
    EXPECT_EQ(level, 7);

    CAudioPluginModel again(&fixture.factory, nullptr);
    again.SetConnections(&fixture.connections);
    ASSERT_NE(again.GetGlobalModel(), nullptr);
    EXPECT_EQ(SkinModelOf(again.GetGlobalModel())->level, 7) << "the next run reads the saved state";
}

TEST(CAudioPluginModel, StateTravelsUnderTheModelsName)
{
    PluginModelFixture fixture;
    fixture.WriteModelFile("model.model", "name=Main");
    CAudioPluginModel model(&fixture.factory, nullptr);
    model.SetConnections(&fixture.connections);
    ASSERT_NE(model.GetModel(), nullptr);
    // The field is written directly, which shows that serialization takes the current value and
    // does not depend on a change notification.
    SkinModelOf(model.GetModel())->level = 5;
    Serialization::CMemDataObject state;
    EXPECT_TRUE(model.SerializeTo(state));
    EXPECT_TRUE(state.HasValue("Main"));

    // 9 differs from both the saved 5 and the reset value 0, so each of the next three reads shows
    // which state it applied: 9 kept, 0 reset, 5 restored.
    SkinModelOf(model.GetModel())->level = 9;
    Serialization::CMemDataObject withoutModel;
    EXPECT_TRUE(model.DeSerializeFrom(IncrementalView(withoutModel)));
    EXPECT_EQ(SkinModelOf(model.GetModel())->level, 9) << "an incremental state without the model leaves it";
    EXPECT_TRUE(model.DeSerializeFrom(withoutModel));
    EXPECT_EQ(SkinModelOf(model.GetModel())->level, 0) << "a complete state without the model resets it";
    EXPECT_TRUE(model.DeSerializeFrom(state));
    EXPECT_EQ(SkinModelOf(model.GetModel())->level, 5);

    CNotificationCounter enableChanged;
    model.GetEnableChangedEvent()->AddListener(&enableChanged);
    model.Enable(false);
    EXPECT_FALSE(model.IsEnabled());
    EXPECT_EQ(enableChanged.count, 1);
    model.GetEnableChangedEvent()->RemoveListener(&enableChanged);
}

TEST(CAudioPluginModel, MissingOrBrokenModelFilesGiveNoModel)
{
    PluginModelFixture fixture;
    // A file holding "error" exists but gives no usable model, whereas the global model file is
    // missing altogether. Both cases end in a null model.
    fixture.WriteModelFile("model.model", "error");
    fixture.WriteModelFile("shared.model", "error");
    CAudioPluginModel model(&fixture.factory, nullptr);
    model.SetConnections(&fixture.connections);
    EXPECT_EQ(model.GetModel(), nullptr);
    EXPECT_EQ(model.GetSharedModel(), nullptr);
    EXPECT_EQ(model.GetGlobalModel(), nullptr) << "no global model file";
    EXPECT_TRUE(model.IsEnabled());
    EXPECT_EQ(fixture.factory.deleted, fixture.factory.created) << "discarded models are deleted";
    Serialization::CMemDataObject state;
    // Having no model is not a failure: saving succeeds and writes no entry.
    EXPECT_TRUE(model.SerializeTo(state));
    EXPECT_EQ(state.GetCount(), 0u);

    CAudioPluginModel withoutFactory(nullptr, nullptr);
    // The broken file is replaced by a valid one, so only the missing factory can explain the null
    // model.
    fixture.WriteModelFile("model.model", "");
    withoutFactory.SetConnections(&fixture.connections);
    EXPECT_EQ(withoutFactory.GetModel(), nullptr) << "no model loads until a skin model factory is given";
}
