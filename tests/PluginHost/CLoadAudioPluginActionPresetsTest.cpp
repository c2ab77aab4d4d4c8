/*
 * Checks the "Presets" submenu of a running plug-in: which entries it offers, how it loads a
 * program, and how its file dialogs start and end. The fixture loads a fake plug-in whose programs
 * and preset file support the tests set directly. RunDialog queues an answer, chooses the entry
 * and returns the settings the dialog was opened with, while the fake preset files record the
 * paths they were given. The slot remembers the last preset path from one dialog to the next, so
 * the order of the steps within a test matters.
 */
#include "SlotWindowFixture.h"
#include "TempFolder.h"

#include <filesystem>
#include <string>
#include <vector>

using namespace PluginHostTests;

namespace {

class CSlotPresetsTest : public CSlotWindowFixture {
protected:
    CSlotPresetsTest()
    {
        Make();
        Load("Reverb", 0);
        Files().defaultFolder = folder.PathOf("presets");
    }
    // Goes through the current plug-in at each call, so the answer changes when another plug-in is
    // loaded.
    CFakePresetFiles& Files() { return plugin->GetPresetFiles(); }
    std::string Presets() { return SubMenuOf(Open(), "Presets"); }
    // The dialog shown by the entry, answered with the path (none: cancelled).
    Platform::CFileDialogSettings RunDialog(const char* entry, const std::string& path = "")
    {
        // The answer must be queued before the entry is chosen, as the dialog is answered during
        // Choose. An empty path stands for a cancel.
        if (path.empty())
            driver.GetFileDialogs().AddCancel();
        else
            driver.GetFileDialogs().AddPath(path);
        Choose({"Presets", entry});
        const auto shown = driver.GetFileDialogs().GetShown();
        // Default settings are returned when no dialog came up, so the caller's checks of title or
        // folder fail instead of reading an empty list.
        return shown.empty() ? Platform::CFileDialogSettings() : shown.back();
    }
    std::string Boxes()
    {
        // One line per box, "caption: text", for the boxes shown since the test began; later
        // checks see the earlier ones too.
        std::string text;
        for (const auto& box : driver.GetMessageBoxes().GetShown())
            text += box.caption + ": " + box.text + "\n";
        return text;
    }

    Zorvik::Tests::TempFolder folder;
};

// "Program 1" to "Program n", each as a menu line shows it.
std::string Programs(int first, int last)
{
    std::string text;
    // The bar goes before each name but the first: Programs(21, 22) gives "Program 21 | Program
    // 22".
    for (int number = first; number <= last; ++number)
        text += (number > first ? " | Program " : "Program ") + std::to_string(number);
    return text;
}

TEST_F(CSlotPresetsTest, ProgramsStandDirectlyUpToTwentyAndByTwentyBeyond)
{
    // The opening brace is left unclosed here, and the cases that use this text close it.
    constexpr char kFiles[] = "Presets{Load Preset... | Save Preset As... | - | ";
    // The cases stand on both sides of the limit: 20 programs are listed directly, 21 give a group
    // of 20 and a group of one, and 45 give groups of 20, 20 and 5. The separator appears when
    // both file entries and programs are there, and with neither the submenu is greyed.
    const struct {
        int programs;
        bool reads;
        bool writes;
        std::string shown;
    } cases[] = {
        {45, true, true,
         kFiles + ("Program 1 ...{" + Programs(1, 20) + "} | Program 21 ...{" + Programs(21, 40) + "} | Program 41 ...{"
                   + Programs(41, 45) + "}}")},
        {20, true, true, kFiles + Programs(1, 20) + "}"},
        {21, false, false, "Presets{Program 1 ...{" + Programs(1, 20) + "} | Program 21 ...{Program 21}}"},
        {0, true, false, "Presets{Load Preset...}"},
        {0, false, true, "Presets{Save Preset As...}"},
        {0, false, false, "~Presets{}"},
    };
    for (const auto& c : cases) {
        // The programs of the case before are removed first, so the count is that of this case
        // alone.
        plugin->presets.items.clear();
        plugin->presets.AddNumbered(c.programs);
        plugin->readsPresetFiles = c.reads;
        plugin->writesPresetFiles = c.writes;
        EXPECT_EQ(Presets(), c.shown) << c.programs << " " << c.reads << " " << c.writes;
    }
}

TEST_F(CSlotPresetsTest, ChoosingAProgramLoadsIt)
{
    plugin->presets.AddNumbered(45);
    Choose({"Presets", "Program 21 ...", "Program 23"});
    Choose({"Presets", "Program 41 ...", "Program 45"});
    // Programs are loaded by an index from zero, counted across the groups: "Program 23" is 22 and
    // "Program 45" is 44.
    EXPECT_EQ(plugin->presets.loaded, (std::vector<int>{22, 44}));
}

TEST_F(CSlotPresetsTest, TheDialogsOpenOnTheLastFileWhileItIsThereAndForTheSamePlugin)
{
    Platform::CFileDialogSettings open = RunDialog("Load Preset...", folder.WriteFile("lead.fxp", "x"));
    EXPECT_EQ(open.title, "Open Preset File");
    EXPECT_TRUE(open.fileMustExist);
    EXPECT_FALSE(open.save);
    // No preset was used yet, so the dialog starts in the folder the format names.
    EXPECT_EQ(open.folderPath, folder.PathOf("presets"));
    using Filters = std::vector<std::pair<std::string, std::string>>;
    EXPECT_EQ(open.filters, (Filters{{"*.fxp;*.fxb", "*.fxp;*.fxb"}}));
    EXPECT_EQ(Files().paths, std::vector<std::string>{folder.PathOf("lead.fxp")});
    EXPECT_EQ(action->GetLastPresetPath(), folder.PathOf("lead.fxp"));

    // The next dialogs open on that file: cancelled, they keep it.
    const Platform::CFileDialogSettings save = RunDialog("Save Preset As...");
    EXPECT_EQ(save.title, "Save Preset File");
    EXPECT_TRUE(save.save);
    EXPECT_EQ(save.folderPath, folder.GetPath().string());
    EXPECT_EQ(save.fileName, "lead.fxp");
    EXPECT_EQ(RunDialog("Load Preset...").fileName, "lead.fxp");

    // Saved under another name, that one is the next dialog's file; once deleted, the format's
    // folder is back.
    RunDialog("Save Preset As...", folder.WriteFile("pad.fxp", "x"));
    EXPECT_EQ(RunDialog("Load Preset...").fileName, "pad.fxp");
    // Both files go, so neither the latest nor the one before it could be offered.
    std::filesystem::remove(folder.PathOf("lead.fxp"));
    std::filesystem::remove(folder.PathOf("pad.fxp"));
    EXPECT_EQ(RunDialog("Load Preset...").folderPath, folder.PathOf("presets"));

    // Another plug-in in the slot starts from its own folder.
    RunDialog("Load Preset...", folder.WriteFile("keys.fxp", "x"));
    Load("Delay", 0);
    plugin->GetPresetFiles().defaultFolder = folder.PathOf("delay");
    EXPECT_STREQ(action->GetLastPresetPath(), "");
    const Platform::CFileDialogSettings next = RunDialog("Load Preset...");
    EXPECT_EQ(next.folderPath, folder.PathOf("delay"));
    EXPECT_EQ(next.fileName, "");
    EXPECT_EQ(Boxes(), "");
}

TEST_F(CSlotPresetsTest, AFailedLoadOrSaveSaysSo)
{
    // The fake still records the paths while it fails, which lets the test see that both attempts
    // reached it.
    Files().succeeds = false;
    RunDialog("Load Preset...", folder.WriteFile("broken.fxp", "x"));
    RunDialog("Save Preset As...", folder.PathOf("locked.fxp"));
    EXPECT_EQ(Boxes(), "Load Preset Error: Could not load preset file.\n"
                       "Save Preset Error: Could not save preset file.\n");
    EXPECT_EQ(Files().paths.size(), 2u);
    // A cancelled dialog reads and writes nothing.
    RunDialog("Load Preset...");
    RunDialog("Save Preset As...");
    EXPECT_EQ(Files().paths.size(), 2u);
    EXPECT_EQ(driver.GetMessageBoxes().GetShown().size(), 2u);
    // A saver that knows why it refused says why.
    Files().refusal = "The plug-in's state is larger than a preset file can hold.";
    RunDialog("Save Preset As...", folder.PathOf("huge.fxp"));
    EXPECT_EQ(driver.GetMessageBoxes().GetShown().size(), 3u);
    EXPECT_NE(Boxes().find("Save Preset Error: The plug-in's state is larger than a preset file can hold.\n"), std::string::npos);
}

} // namespace
