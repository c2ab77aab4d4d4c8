/*
 * Writes small model files to a temporary folder, loads them with LoadPluginSkinModel and looks at
 * which objects end up in the model. A successful load publishes the plug-in objects the file
 * names, shares objects from a second source model, and substitutes constants written between
 * dollar signs. The last test checks that a malformed file leaves none of this behind.
 */
#include "Zorvik/Audio/Plugin/Editor/PluginSkinModelLoad.h"

#include "Audio/Plugin/InternalsFixture.h"
#include "NotificationCounter.h"
#include "Zorvik/CoreUtilities/CMemMessageLog.h"
#include "Zorvik/DataModel/Objects/CCaptureParam.h"
#include "Zorvik/SkinEngine/CSkinModel.h"
#include "Zorvik/SkinEngine/ICustomAppModel.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using namespace Zorvik;
using Audio::Plugin::LoadPluginSkinModel;

// A connected plug-in ("Bypass" and two script parameters), its model, and a source model
// "shared" holding "gain" and "mix".
struct PluginModelLoad : ::testing::Test {
    PluginModelLoad()
    {
        // The model's name becomes the prefix under which files refer to its objects: "gain" here
        // is "shared.gain" in the loaded model.
        shared.SetName("shared");
        shared.AddParam("gain", new DataModel::Objects::CCaptureParam, nullptr, true);
        shared.AddParam("mix", new DataModel::Objects::CCaptureParam, nullptr, true);
    }

    bool Load(const std::string& text, AppEngine::ModelPreparer preparer = nullptr)
    {
        const std::string path = folder.WriteFile("model.model", text);
        return LoadPluginSkinModel(path.c_str(), model, plugin.internals->GetConnections(), log, &value, nullptr,
                                   &shared, nullptr, preparer);
    }
    // Returns null for a name that is not there, which the tests use to show that something was
    // not published.
    Runtime::IDynamicObject* Find(const char* name) { return model.GetObjects()->GetObject(name, false); }

    Tests::TempFolder folder;
    // The plug-in comes before both models because they are given a pointer to its timers, and it
    // must outlive them.
    ZorvikTest::CInternalsFixture plugin{folder};
    CoreUtilities::CMemMessageLog log;
    // The source outlives the model that shares its objects.
    AppEngine::CSkinModel shared{&plugin.timers, nullptr, nullptr, nullptr};
    AppEngine::CSkinModel model{&plugin.timers, nullptr, nullptr, &log};
    CNotificationCounter value;
};

TEST_F(PluginModelLoad, OnlyThePluginObjectsTheFileNamesArePublishedAndItsConstantsAreDefined)
{
    // The fixture has "Bypass" and two script parameters, so the constant becomes 3 and the id
    // becomes "inputs3". The link then refers to that literal name, which exists only if the
    // substitution took place.
    ASSERT_TRUE(Load("<MODEL><PARAM id=\"inputs$PLUGIN_INPUT_PARAMS_COUNT$\" max=\"1\"/>"
                     "<PARAM_LINK from=\"dsp.input1\" to=\"inputs3\"/></MODEL>"));
    EXPECT_EQ(log.GetMessageCount(Core::kMessageError), 0);
    EXPECT_NE(Find("inputs3"), nullptr) << "the constant was substituted";
    EXPECT_NE(Find("dsp.input1"), nullptr);
    EXPECT_NE(Find("midi.last_message"), nullptr);
    // A plug-in object is absent unless the file names it, and even the pause switch of the linked
    // input counts as unnamed. "midi.last_message" above is the exception, present although the
    // file does not mention it.
    for (const char* name : {"dsp.input0", "dsp.input2", "dsp.input1.paused", "dsp.sample_rate", "midi.input1.cc"})
        EXPECT_EQ(Find(name), nullptr) << name;

    auto* gain = model.GetObjects()->GetParam("dsp.input1", true);
    ASSERT_NE(gain, nullptr);
    const auto& info = plugin.Param(1).GetInfo();
    // Takes the opposite end of the range so that the write cannot repeat the current value.
    const double other = plugin.Param(1).GetValue() == info.GetMax() ? info.GetMin() : info.GetMax();
    gain->SetValue(other);
    EXPECT_EQ(plugin.Param(1).GetValue(), other) << "a write reaches the plug-in";
    EXPECT_GE(value.count, 1) << "the value listener hears it";
}

TEST_F(PluginModelLoad, TheSourceModelsObjectsTheFileNamesAreShared)
{
    ASSERT_TRUE(Load("<MODEL><PARAM id=\"local\"/><PARAM_LINK from=\"shared.gain\" to=\"local\"/></MODEL>"));
    // Compares addresses, not values: both models must hold the very same parameter, so a write
    // through either one is seen by the other.
    EXPECT_EQ(model.GetObjects()->GetParam("shared.gain", false), shared.GetObjects()->GetParam("gain", false));
    EXPECT_EQ(Find("shared.mix"), nullptr);
}

// Passed to the loader as a callback, it supplies a constant that the plug-in itself does not
// define.
void DefineTarget(AppEngine::ICustomAppModel* factory, const char*) { factory->SetDefine("TARGET", "local"); }

TEST_F(PluginModelLoad, ThePreparerDefinesBeforeTheFileIsRead)
{
    // The id is nothing but the constant, so "local" can be found only if the define was in place
    // when the id was read.
    ASSERT_TRUE(Load("<MODEL><PARAM id=\"$TARGET$\" persistent=\"true\"/></MODEL>", &DefineTarget));
    EXPECT_NE(Find("local"), nullptr);
}

TEST_F(PluginModelLoad, AFileThatFailsItsPreParsePublishesAndImportsNothing)
{
    // The link element is never closed, so the text is not well-formed XML even though both names
    // in it could be resolved. "midi.last_message" is checked too, because a successful load
    // publishes it unasked.
    EXPECT_FALSE(Load("<MODEL><PARAM_LINK from=\"dsp.input1\" to=\"shared.gain\"></MODEL>"));
    EXPECT_EQ(Find("dsp.input1"), nullptr);
    EXPECT_EQ(Find("midi.last_message"), nullptr);
    EXPECT_EQ(Find("shared.gain"), nullptr);
}

} // namespace
