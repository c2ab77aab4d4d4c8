/*
 * Runs the preset commands of an open editor (save, load, revert, copy, paste, MIDI reset) and
 * checks what they leave in the plug-in state, the "changed" mark and the message boxes. The
 * fixture connects one record that points at a presets manager and a one-value state, so a test
 * steers a command by changing those objects first. Answers to file dialogs are queued on the
 * driver before the command that asks for them. The boxes shown add up over a test, so a check in
 * a loop has to leave out the earlier ones.
 */
#include "PluginEditor/EditorFixture.h"
#include "PluginEditor/MemoryPresets.h"
#include "SkinUI/TestHistory.h"

#include "Zorvik/Core/TValue.h"
#include "Zorvik/Serialization/CObjectClipboard.h"
#include "Zorvik/Serialization/IReadDataStream.h"
#include "Zorvik/Serialization/ISerializable.h"
#include "Zorvik/Serialization/IWriteDataStream.h"
#include "Zorvik/System/CClipboard.h"

#include <cstring>
#include <string>

namespace ZorvikTest {
namespace {

using Zorvik::Audio::Plugin::CAudioPluginSkinGUI;

// A plug-in state of one value.
class CGainState : public Zorvik::Serialization::ISerializable {
public:
    bool SerializeTo(Zorvik::Serialization::IWriteDataStream& stream) const override
    {
        return stream.WriteDouble("gain", gain);
    }
    bool DeSerializeFrom(const Zorvik::Serialization::IReadDataStream& stream) override
    {
        return stream.ReadDouble("gain", &gain);
    }
    double gain = 0.0;
};

// Its members are destroyed before those of the base class, where the editor lives, so the
// destructor has to close and disconnect the editor while the manager and the state still exist.
class CPresetCommandsTest : public CEditorFixture {
protected:
    CPresetCommandsTest()
    {
        record.presetsManager = &presets;
        record.pluginState = &state;
        editor.Connect(&record);
        EXPECT_TRUE(editor.Open(host));
    }
    ~CPresetCommandsTest() override
    {
        editor.Close();
        editor.Connect(nullptr);
    }
    // The boxes shown, as "title: text".
    std::vector<std::string> Boxes()
    {
        std::vector<std::string> boxes;
        for (const auto& shown : driver.GetMessageBoxes().GetShown())
            boxes.push_back(shown.caption + ": " + shown.text);
        return boxes;
    }
    // The current preset a file of the user's, as the presets manager reports it.
    void MakeUserPresetCurrent()
    {
        // The path is set before the notification, so whoever answers it by asking the manager
        // finds the new file. The clock step and the pump let deferred work finish before the test
        // goes on.
        presets.path = Write("user/Presets/Mine.preset", "<Preset/>");
        presets.changed.Notify();
        driver.AdvanceClock(50);
        driver.PumpUntilIdle();
    }

    CMemoryPresets presets;
    CGainState state;
    // Both start false, so a true after the MIDI reset can only come from the command.
    Zorvik::Core::TValue<bool> inputDefaults{false};
    Zorvik::Core::TValue<bool> outputDefaults{false};
    CTestHistory history;
};

// Writing clears "modified" only once the file is written: a failed save leaves the preset
// marked unsaved and says so.
TEST_F(CPresetCommandsTest, SavingClearsTheChangedMarkOnlyWhenTheFileWasWritten)
{
    MakeUserPresetCurrent();
    const struct {
        const char* command;
        // The member pointer lets one loop run three commands, and it is compared below to find
        // the one that asks for a path.
        void (CAudioPluginSkinGUI::*run)();
        bool succeeds;
        bool changedAfter;
        std::vector<std::string> boxes;
    } cases[] = {
        {"Save", &CAudioPluginSkinGUI::SavePreset, true, false, {}},
        {"Save", &CAudioPluginSkinGUI::SavePreset, false, true, {"Save Preset Error: Could not save preset file."}},
        {"Save As...", &CAudioPluginSkinGUI::SavePresetAs, true, false, {}},
        {"Save As...", &CAudioPluginSkinGUI::SavePresetAs, false, true, {"Save Preset Error: Could not save preset file."}},
        {"Save As User Default", &CAudioPluginSkinGUI::SaveAsUserDefault, true, false, {}},
        {"Save As User Default", &CAudioPluginSkinGUI::SaveAsUserDefault, false, true,
         {"Save Preset Error: Could not save preset file."}},
    };
    for (const auto& row : cases) {
        SCOPED_TRACE(std::string(row.command) + (row.succeeds ? " written" : " failed"));
        const std::size_t boxesBefore = Boxes().size();
        presets.saveSucceeds = row.succeeds;
        // Marked anew for each row, because a successful row before it has cleared the mark.
        editor.MarkChangedSincePresetLoaded();
        // Only "Save As..." gets an answer queued, so no path is left over for a later dialog.
        if (row.run == &CAudioPluginSkinGUI::SavePresetAs)
            driver.GetFileDialogs().AddPath(folder.PathOf("user/Presets/Other.preset"));
        (editor.*row.run)();
        EXPECT_EQ(editor.IsChangedSincePresetLoaded(), row.changedAfter);
        std::vector<std::string> boxes = Boxes();
        // Drops the boxes of earlier rows. The fourth row starts with one box from the second;
        // after its own failure there are two, and erasing one leaves just its own.
        boxes.erase(boxes.begin(), boxes.begin() + static_cast<std::ptrdiff_t>(boxesBefore));
        EXPECT_EQ(boxes, row.boxes);
    }
    // The first entry comes from the first row, the plain "Save" that succeeds.
    EXPECT_EQ(presets.saved.front(), presets.path) << "\"Save\" writes the current file";
}

TEST_F(CPresetCommandsTest, AFailedLoadStillEndsTheLoadBracketAndTellsWhy)
{
    MakeUserPresetCurrent();
    bool captured = false;
    // The hook runs inside the load, the one moment at which the capture can be seen; it is
    // released again by the time the command returns.
    presets.onLoad = [&] { captured = editor.GetSkinWindow().GetSkinUI().IsCaptured(); };
    // The file exists but holds no preset, so the load fails on the content and not on a missing
    // file.
    driver.GetFileDialogs().AddPath(Write("user/Presets/Notes.preset", "shopping list"));
    editor.LoadPresetFromFile();
    EXPECT_TRUE(captured) << "the load is one edit";
    EXPECT_FALSE(editor.GetSkinWindow().GetSkinUI().IsCaptured());
    ASSERT_EQ(driver.GetFileDialogs().GetShown().size(), 1u);
    EXPECT_EQ(driver.GetFileDialogs().GetShown()[0].title, "Load Preset");
    EXPECT_EQ(Boxes(), std::vector<std::string>{"Load Preset Error: Could not load preset file. Invalid preset file."});

    // The mark serves as a probe: it has to stick again once the load is over, even though that
    // load failed.
    editor.MarkChangedSincePresetLoaded();
    EXPECT_TRUE(editor.IsChangedSincePresetLoaded()) << "no load is running any more";

    // Reverting to a file that became unreadable.
    Write("user/Presets/Mine.preset", "gone bad");
    editor.RevertPreset();
    EXPECT_EQ(Boxes().back(), "Load Preset Error: Could not load preset file.");
    // Unlike a failed save, a failed revert does clear the mark set above.
    EXPECT_FALSE(editor.IsChangedSincePresetLoaded()) << "the load began";
}

TEST_F(CPresetCommandsTest, ClipboardDataThatDoesNotParseIsNoPreset)
{
    Zorvik::Core::CCharString format;
    // The data has to lie under the format name the editor looks for, or the paste would never get
    // as far as parsing it.
    Zorvik::Serialization::CObjectClipboard::BuildFormatName(nullptr, "Preset_Test", format);
    // The markup breaks off inside a tag. The sizeof below counts the terminating null as well.
    const char garbage[] = "<ClipboardData><Data";
    Zorvik::System::GetClipboard()->SetData(garbage, sizeof garbage, format.GetString());
    // A value other than the initial 0.0, so that a reset of the state would show as well as an
    // overwrite.
    state.gain = 3.0;
    editor.PastePreset();
    EXPECT_EQ(state.gain, 3.0);
    EXPECT_EQ(Boxes(), std::vector<std::string>{"Paste Preset Error: Could not paste preset from clipboard."});
}

TEST_F(CPresetCommandsTest, APresetCopiedInOneInstanceIsPastedIntoAnother)
{
    CGainState otherState;
    Zorvik::Audio::Plugin::CGUIConnections otherRecord;
    otherRecord.dataPaths = &paths;
    otherRecord.pluginState = &otherState;
    // Never opened: copying and pasting need the connection only, not a window.
    CAudioPluginSkinGUI other;
    other.Connect(&otherRecord);

    state.gain = -6.5;
    editor.CopyPreset();
    EXPECT_TRUE(other.CanPastePreset());
    other.PastePreset();
    EXPECT_EQ(otherState.gain, -6.5);
    EXPECT_TRUE(Boxes().empty());

    // Another plug-in's presets are not this one's.
    struct CRenamed : CTestDataPaths {
        using CTestDataPaths::CTestDataPaths;
        const char* GetUniqueName() const override { return "Other"; }
    } renamed(folder.PathOf("elsewhere"));
    otherRecord.dataPaths = &renamed;
    other.Connect(&otherRecord);
    // The clipboard still holds the copy that could be pasted above; only the data paths have
    // changed since.
    EXPECT_FALSE(other.CanPastePreset());
    // The renamed paths are declared after this editor and so are destroyed before it, which is
    // why it has to let go of them here.
    other.Connect(nullptr);
}

TEST_F(CPresetCommandsTest, ResettingThePresetsMIDISettingsFollowsTheGlobalDefaultsAgainAsOneStep)
{
    record.midiInputDefault = &inputDefaults;
    record.midiOutputDefault = &outputDefaults;
    record.historyManager = &history;
    // The constructor connected the record before these three pointers were set, so it is
    // connected again to hand them over.
    editor.Connect(&record);
    editor.ResetPresetMIDISettings();
    EXPECT_TRUE(inputDefaults.GetValue());
    EXPECT_TRUE(outputDefaults.GetValue());
    // Two values change, yet the history counts one step for both.
    EXPECT_EQ(history.steps, 1);
}

} // namespace
} // namespace ZorvikTest
