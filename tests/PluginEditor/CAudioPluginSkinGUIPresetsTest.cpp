/*
 * Checks how a plug-in's editor follows the preset and the refresh command of the plug-in it is
 * connected to, and which values and actions it publishes to its skin. Each test fills the
 * connection record, connects the editor, and opens it in the host's window once a skin naming the
 * wanted objects has been written. Results are then read back through the skin's own model. The
 * presets are plain strings with an event beside them, so a change is made by setting the strings,
 * raising the event and moving the driver's clock.
 */
#include "PluginEditor/EditorFixture.h"

#include "NotificationCounter.h"

#include "Zorvik/Audio/Plugin/CMIDIController.h"
#include "Zorvik/Audio/Plugin/IPreset.h"
#include "Zorvik/Audio/Plugin/IPresetsManager.h"
#include "Zorvik/Containers/Folder.h"
#include "Zorvik/DataModel/Objects/IConstAction.h"
#include "Zorvik/DataModel/AppEngine/ISkinModel.h"
#include "Zorvik/System/CMTEventProvider.h"

#include <memory>
#include <string>
#include <thread>
#include <utility>

namespace ZorvikTest {
namespace {

// A plug-in's presets as the editor sees them: no lists, a current preset the test sets, and a
// change event raised from whichever thread the test likes.
class CTestPresets : public Zorvik::Audio::Plugin::IPresetsManager {
public:
    // An empty list: with a count of zero no index is valid, so every lookup gives null. One
    // instance serves as both the factory and the user list.
    struct CNoPresets : Zorvik::Containers::IConstVector<Zorvik::Audio::Plugin::IPreset> {
        int GetCount() const override { return 0; }
        const Zorvik::Audio::Plugin::IPreset* GetAt(int) const override { return nullptr; }
    };
    const Zorvik::Containers::IConstVector<Zorvik::Audio::Plugin::IPreset>& GetFactoryPresets() const override
    {
        return m_none;
    }
    const Zorvik::Containers::IFolder<int>& GetFactoryPresetsTree() const override { return m_tree; }
    const Zorvik::Containers::IConstVector<Zorvik::Audio::Plugin::IPreset>& GetUserPresets() const override
    {
        return m_none;
    }
    const Zorvik::Containers::IFolder<int>& GetUserPresetsTree() const override { return m_tree; }
    void RescanUserPresets() override {}
    const char* GetProgramName() const override { return name.c_str(); }
    const char* GetCurrentPresetFilePath() const override { return path.c_str(); }
    // Both lists are empty, so no index from 0 up could name a preset.
    int GetCurrentPresetIndex() const override { return -1; }
    void LoadPreviousPreset() override {}
    void LoadNextPreset() override {}
    Zorvik::Core::IEventProvider* GetPresetChangedEvent() override { return &changed; }
    bool SavePreset(const char*, const char*) override { return false; }
    bool LoadPreset(const char*, const char*) override { return false; }
    bool SaveDefaultPreset() override { return false; }
    bool LoadDefaultPreset() override { return false; }
    void DeleteDefaultPreset() override {}

    // The getters hand out c_str() of these strings, so a pointer got earlier may dangle once a
    // test assigns a new value. There is no lock: a test sets them before it starts the thread
    // that raises the event.
    std::string name;
    std::string path;
    Zorvik::System::CMTEventProvider changed;

private:
    CNoPresets m_none;
    Zorvik::Containers::Folder<int> m_tree;
};

// An editor of a plug-in with presets and a MIDI side, whose skin names what it is given.
class CEditorPresetsTest : public CEditorFixture {
protected:
    CEditorPresetsTest()
    {
        record.presetsManager = &presets;
        record.midiController = &midi;
    }
    // The presets and the MIDI side are members of this class and are destroyed before the base
    // fixture's editor, so the editor has to close and let go of them here, while they still
    // exist.
    ~CEditorPresetsTest() override
    {
        editor.Close();
        editor.Connect(nullptr);
    }
    // A skin that refers to the parameters and actions named, and to the editor's preset name.
    void WriteSkinNaming(std::initializer_list<const char*> params, std::initializer_list<const char*> actions)
    {
        std::string skin = "<SKIN><WIDGET width=\"120\" height=\"80\"/>"
                           "<STRING_LINK from=\"current_preset.name\" to=\"shown\"/><STRING id=\"shown\"/>";
        for (const char* param : params)
            skin += std::string("<IMAGE_PARAM_METER param_id=\"") + param + "\"/>";
        // Names that scripts require: the skin refers to them without binding anything to them,
        // so that one the editor does not publish is no error.
        std::string required;
        // The separator goes before each name but the first: OpenMenu and NextPreset give
        // "OpenMenu;NextPreset", and no names give an empty attribute.
        for (const char* action : actions)
            required += std::string(required.empty() ? "" : ";") + action;
        Write("data/Skins/default.xml", skin + "<CANVAS requires=\"" + required + "\"/></SKIN>");
    }
    // std::as_const picks the const GetModel, so the tests look at the objects through the
    // read-only view. It is asked anew for each lookup, so no reference is kept across a
    // reopening.
    const Zorvik::AppEngine::IConstAppObjectsDictionary& Objects()
    {
        return *std::as_const(editor.GetSkinWindow().GetSkinUI().GetModel()).GetObjects();
    }
    // A missing parameter fails the test and gives -1.0, which no test expects (they look for 0 or
    // 1), so the test can go on without touching null.
    double Param(const char* name)
    {
        auto* param = Objects().GetConstParam(name, false);
        EXPECT_NE(param, nullptr) << name;
        return param != nullptr ? param->GetValue() : -1.0;
    }
    // The clock moves first and the pump follows, so that what fell due in the meantime has run
    // before the next check.
    void Tick(std::uint64_t milliseconds)
    {
        driver.AdvanceClock(milliseconds);
        driver.PumpUntilIdle();
    }

    CTestPresets presets;
    Zorvik::Audio::Plugin::CMIDIController midi{0, 0};
};

TEST_F(CEditorPresetsTest, PresetChangesFromAnyThreadAreFollowedAtTheWindowsNextTick)
{
    presets.name = "Init";
    presets.path = Write("data/Presets/Init.preset", "");
    editor.Connect(&record);
    WriteSkinNaming({"SaveCurrentPreset.enabled", "RevertCurrentPreset.enabled"},
                    {"SaveCurrentPreset", "RevertCurrentPreset"});
    ASSERT_TRUE(editor.Open(host));
    EXPECT_STREQ(editor.GetCurrentPresetName(), "Init") << "read when connected";
    EXPECT_EQ(Param("SaveCurrentPreset.enabled"), 0.0) << "a factory preset is not saved over";
    EXPECT_EQ(Param("RevertCurrentPreset.enabled"), 1.0) << "a preset file to go back to";

    CNotificationCounter nameChanged;
    editor.GetPresetNameChangedEvent()->AddListener(&nameChanged);
    presets.name = "Mine";
    presets.path = Write("user/Presets/Mine.preset", "");
    // The join makes sure the event has been raised before the next check; the old name seen there
    // then means a deferred reaction, not a thread that has yet to run.
    std::thread([this] { presets.changed.Notify(); }).join();
    EXPECT_STREQ(editor.GetCurrentPresetName(), "Init") << "not before the window's timer";
    Tick(50);
    EXPECT_STREQ(editor.GetCurrentPresetName(), "Mine");
    EXPECT_EQ(nameChanged.count, 1);
    EXPECT_EQ(Param("SaveCurrentPreset.enabled"), 1.0) << "the user's own file";
    EXPECT_EQ(Param("RevertCurrentPreset.enabled"), 0.0) << "nothing changed since it was loaded";

    // An edit makes the preset worth going back to.
    editor.MarkChangedSincePresetLoaded();
    // Read without a tick in between: the edit shows in the parameter at once, while a changed
    // preset waits for the timer.
    EXPECT_EQ(Param("RevertCurrentPreset.enabled"), 1.0);

    // Nothing new: the next ticks read nothing.
    Tick(200);
    EXPECT_EQ(nameChanged.count, 1);

    // The counter is a local and the editor outlives it, so it must be taken off the event before
    // the test returns.
    editor.GetPresetNameChangedEvent()->RemoveListener(&nameChanged);
}

TEST_F(CEditorPresetsTest, TheEditorsObjectsReadItsStateInTheirFormats)
{
    presets.name = "Init";
    editor.Connect(&record);
    WriteSkinNaming({"gui.zoom"}, {});
    ASSERT_TRUE(editor.Open(host));
    auto* name = Objects().GetConstString("current_preset.name", false);
    ASSERT_NE(name, nullptr);
    EXPECT_STREQ(name->GetValue(), "Init");

    auto* zoom = Objects().GetParam("gui.zoom", false);
    ASSERT_NE(zoom, nullptr);
    char* text = nullptr;
    // The conversion allocates the text and the caller frees it with delete[]. 125.4 comes out as
    // 125, without decimals.
    zoom->GetInfo().GetValueToText()->ValueToText(125.4, text);
    EXPECT_STREQ(text, "125");
    delete[] text;
}

TEST_F(CEditorPresetsTest, ASkinGetsTheActionsItNamesAndPresetCommandsOnlyWithPresets)
{
    WriteSkinNaming({"OpenManual.enabled"}, {"OpenMenu", "NextPreset", "OpenManual"});
    record.presetsManager = nullptr;
    editor.Connect(&record);
    ASSERT_TRUE(editor.Open(host));
    Zorvik::DataModel::Objects::IConstAction* menu = Objects().GetAction("OpenMenu", false);
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(editor.GetSkinWindow().GetMenuAction(), menu) << "the window's own menu is the editor's";
    EXPECT_EQ(Objects().GetAction("NextPreset", false), nullptr) << "no presets, no preset commands";
    EXPECT_EQ(Objects().GetAction("OpenWebsite", false), nullptr) << "not named";
    EXPECT_EQ(Param("OpenManual.enabled"), 0.0) << "no manual installed";
    editor.Close();

    // The skin stays as written; only the manual's file and the presets differ at the second
    // opening. So OpenManual.enabled goes from 0 to 1 and NextPreset from null to an action.
    Write("data/Manual.pdf", "");
    record.presetsManager = &presets;
    editor.Connect(&record);
    ASSERT_TRUE(editor.Open(host));
    EXPECT_NE(Objects().GetAction("NextPreset", false), nullptr);
    EXPECT_EQ(Param("OpenManual.enabled"), 1.0);
}

TEST_F(CEditorPresetsTest, ThePluginsRefreshCommandRunsEvery100MillisecondsWhileItIsConnected)
{
    CNotificationCounter refreshes;
    record.guiThreadCommand = &refreshes;
    editor.Connect(&record);
    ASSERT_TRUE(editor.Open(host));
    // The ticks add up: nothing at 99 ms, the first run at 100 and the second at 200.
    Tick(99);
    EXPECT_EQ(refreshes.count, 0);
    Tick(1);
    EXPECT_EQ(refreshes.count, 1);
    Tick(100);
    EXPECT_EQ(refreshes.count, 2);

    // Connecting again without the command ends the runs: 300 ms would have held three more, yet
    // the count stays at 2. The record also stops pointing at the local counter before that goes
    // out of scope.
    record.guiThreadCommand = nullptr;
    editor.Connect(&record);
    ASSERT_TRUE(editor.Open(host));
    Tick(300);
    EXPECT_EQ(refreshes.count, 2);
}

} // namespace
} // namespace ZorvikTest
