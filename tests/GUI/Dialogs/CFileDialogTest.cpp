/*
 * Drives the open, save and folder dialogs against a headless driver, so the answers come from the
 * test and no user is needed. A test queues a path, a cancel or a failure on the driver, calls
 * Show, and then reads back the settings the driver recorded for that dialog. An answer has to be
 * queued before the Show that consumes it; a Show with nothing queued ends like a cancel.
 */
#include "Zorvik/GUI/Dialogs/CFileOpenDialog.h"
#include "Zorvik/GUI/Dialogs/CFileSaveDialog.h"
#include "Zorvik/GUI/Dialogs/CFolderSelectDialog.h"

#include "Platform/Backends/Headless/CHeadlessDriver.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

using namespace Zorvik::GUI::Dialogs;

// GoogleTest builds a new fixture for each test, so the queued answers and the recorded dialogs
// and message boxes start afresh with the driver.
class CFileDialogTest : public ::testing::Test {
protected:
    // The path answered, or "(none)" on false.
    static std::string Run(CFileDialog& dialog)
    {
        char* path = nullptr;
        const bool chosen = dialog.Show(nullptr, path);
        // The path is an array the caller has to free, so it gets an owner before anything else
        // happens. A null path is fine here, as the owner then frees nothing.
        std::unique_ptr<char[]> owned(path);
        EXPECT_EQ(chosen, path != nullptr);
        return chosen ? path : "(none)";
    }

    Platform::Headless::CHeadlessDriver driver;
};

TEST_F(CFileDialogTest, SettingsReachTheDialogInOrder)
{
    CFileOpenDialog dialog;
    dialog.AddFilter("Skins", "*.skin");
    dialog.AddFilter("All files", "*");
    dialog.SetTitle("Load Skin");
    // The "." and "old/.." parts cancel out, which leaves the folder "/data/skins" and the name
    // "Dark.skin" checked below.
    dialog.SetInitialFile("/data/skins/./old/../Dark.skin");
    driver.GetFileDialogs().AddPath("/data/skins/Light.skin");
    EXPECT_EQ(Run(dialog), "/data/skins/Light.skin");

    const Platform::CFileDialogSettings shown = driver.GetFileDialogs().GetShown().at(0);
    EXPECT_FALSE(shown.save);
    using Filters = std::vector<std::pair<std::string, std::string>>;
    EXPECT_EQ(shown.filters, (Filters{{"Skins", "*.skin"}, {"All files", "*"}}));
    EXPECT_EQ(shown.filterIndex, 0);
    EXPECT_EQ(shown.title, "Load Skin");
    EXPECT_EQ(shown.folderPath, "/data/skins");
    EXPECT_EQ(shown.fileName, "Dark.skin");
    EXPECT_TRUE(shown.fileMustExist);
}

TEST_F(CFileDialogTest, InitialFoldersAndFiles)
{
    struct Case {
        const char* folder;
        const char* file;
        const char* shownFolder;
        const char* shownName;
    };
    // A trailing slash means a folder without a file name: "/presets/" gives the folder "/presets"
    // and an empty name, even when it is passed as the file.
    const Case cases[] = {
        {nullptr, "/presets/", "/presets", ""},
        {"/presets//", nullptr, "/presets", ""},
        {"/presets", "Mine.preset", "/presets", "Mine.preset"},
        {nullptr, nullptr, "", ""},
    };
    for (const Case& row : cases) {
        CFileSaveDialog dialog;
        dialog.SetInitialFolder(row.folder);
        dialog.SetInitialFile(row.file);
        // No answer is queued, so the result is ignored; only the recorded settings matter.
        Run(dialog);
        const Platform::CFileDialogSettings shown = driver.GetFileDialogs().GetShown().back();
        EXPECT_EQ(shown.folderPath, row.shownFolder) << (row.folder ? row.folder : "") << (row.file ? row.file : "");
        EXPECT_EQ(shown.fileName, row.shownName) << (row.folder ? row.folder : "") << (row.file ? row.file : "");
        EXPECT_TRUE(shown.save && shown.overwritePrompt);
    }
}

TEST_F(CFileDialogTest, AnswersCancelsAndFailures)
{
    CFileSaveDialog dialog;
    dialog.SetDefaultExtension("preset");
    driver.GetFileDialogs().AddPath("/presets/Mine");
    EXPECT_EQ(Run(dialog), "/presets/Mine.preset") << "the default extension for a name without one";

    // The length is 1 + 300 + 1 + 300 + 7 = 609 characters. The path already ends in ".preset", so
    // the default extension must not be added again.
    const std::string longPath = "/" + std::string(300, 'a') + "/" + std::string(300, 'b') + ".preset";
    driver.GetFileDialogs().AddPath(longPath);
    EXPECT_EQ(Run(dialog), longPath) << "a path longer than 520 characters comes whole";

    driver.GetFileDialogs().AddCancel();
    EXPECT_EQ(Run(dialog), "(none)");
    // Has to be checked before the failure below, because the driver keeps the boxes of the whole
    // test.
    EXPECT_TRUE(driver.GetMessageBoxes().GetShown().empty()) << "a cancel is silent";

    driver.GetFileDialogs().AddFailure();
    EXPECT_EQ(Run(dialog), "(none)");
    ASSERT_EQ(driver.GetMessageBoxes().GetShown().size(), 1u);
    EXPECT_EQ(driver.GetMessageBoxes().GetShown()[0].caption, "System File Dialog Error");
    // rfind with position 0 finds the text only at the very start, so this checks a prefix and
    // leaves the system's own wording after the slash open.
    EXPECT_EQ(driver.GetMessageBoxes().GetShown()[0].text.rfind("Failed to Open File Dialog. Error code:2 / ", 0), 0u);
}

TEST_F(CFileDialogTest, FolderDialog)
{
    CFolderSelectDialog dialog;
    dialog.SetInitialFolder("/data/./skins");
    dialog.SetTitle("Pick");
    driver.GetFileDialogs().AddPath("/data/other");
    char* path = nullptr;
    ASSERT_TRUE(dialog.Show(nullptr, path));
    // Keeps the first array alive and owned while the second Show below overwrites path.
    std::unique_ptr<char[]> owned(path);
    EXPECT_STREQ(path, "/data/other");
    const Platform::CFileDialogSettings shown = driver.GetFileDialogs().GetShown().at(0);
    EXPECT_TRUE(shown.folder);
    EXPECT_EQ(shown.folderPath, "/data/skins");
    EXPECT_EQ(shown.title, "Pick");
    // The one queued path is used up, so this Show is cancelled and must also reset path to null
    // rather than leave the old pointer in it.
    EXPECT_FALSE(dialog.Show(nullptr, path)) << "cancelled";
    EXPECT_EQ(path, nullptr);
}

} // namespace
