/*
 * Drives the plug-in editor through the ways a user changes its skin: picking a listed one,
 * loading a file, going back to the global one, or making the shown one global. Skins of different
 * sizes tell which one is on screen, and the flags and the written state record tell whose choice
 * it is. Answers for the file chooser are queued before it opens, because the call that shows it
 * returns only when the choosing is over. The last two tests write states while a dialog is up and
 * from a second thread.
 */
#include "PluginEditor/EditorFixture.h"

#include "Zorvik/Serialization/CMemDataObject.h"
#include "Zorvik/System/CEvent.h"

#include <string>
#include <thread>
#include <vector>

namespace ZorvikTest {
namespace {

using Zorvik::Audio::Plugin::CAudioPluginSkinGUI;
using Zorvik::Core::C2DSize;

class SkinChoiceTest : public CEditorFixture {
protected:
    // The skin choice a state record holds: its file, "(global)", or what is wrong with it.
    static std::string StoredChoice(const Zorvik::Serialization::CMemDataObject& state)
    {
        // A record without "useDefault" holds no choice at all. A true flag together with a
        // "skinFile" gets a text of its own, so a record that contradicts itself cannot pass for
        // "(global)".
        bool global = false;
        if (!state.ReadBool("useDefault", &global))
            return "(no choice)";
        // ReadString hands over an array that is freed here with delete[], so the text is copied
        // into the string first. Deleting a pointer left at null does nothing.
        char* file = nullptr;
        const bool hasFile = state.ReadString("skinFile", &file);
        const std::string path = hasFile && file != nullptr ? file : "(no file)";
        delete[] file;
        if (global)
            return hasFile ? "(global and a file)" : "(global)";
        return path;
    }
};

TEST_F(SkinChoiceTest, InstalledSkinsAreListedByFolder)
{
    Write("user/Skins/plain.xml", SizedSkin(10, 10));
    Write("user/Skins/upper.XML", SizedSkin(10, 10));
    Write("user/Skins/notes.txt", "");
    Write("user/Skins/blue/only.xml", SizedSkin(10, 10));
    Write("user/Skins/dark/a.xml", SizedSkin(10, 10));
    Write("user/Skins/dark/b.xml", SizedSkin(10, 10));
    Write("user/Skins/dark/deeper/c.xml", SizedSkin(10, 10));

    CAudioPluginSkinGUI::Folder user;
    // The 4 are plain.xml, blue/only.xml and the two files directly in dark. The upper-case
    // extension, the text file and the file in dark/deeper add nothing.
    EXPECT_EQ(CAudioPluginSkinGUI::ScanSkinsFolder(paths.GetUserSkinsFolder(), user, true), 4);
    ASSERT_EQ(user.skins.size(), 2u);
    EXPECT_STREQ(user.skins[0].name.GetString(), "Blue") << "a folder of one skin is one entry under its name";
    EXPECT_STREQ(user.skins[0].path.GetString(), folder.PathOf("user/Skins/blue/only.xml").c_str());
    EXPECT_STREQ(user.skins[1].name.GetString(), "Plain");
    ASSERT_EQ(user.subFolders.size(), 1u);
    EXPECT_STREQ(user.subFolders[0].name.GetString(), "Dark");
    EXPECT_EQ(user.subFolders[0].skins.size(), 2u) << "a sub-folder of a sub-folder is not scanned";

    // Without recursion folders are only looked at by name.
    CAudioPluginSkinGUI::Folder factory;
    EXPECT_EQ(CAudioPluginSkinGUI::ScanSkinsFolder(paths.GetFactorySkinsFolder(), factory, false), 1);
    EXPECT_STREQ(factory.skins[0].name.GetString(), "Default");
}

TEST_F(SkinChoiceTest, AListedSkinIsThePresetsOwnUntilTheGlobalSkinIsUsedAgain)
{
    const std::string dark = Write("data/Skins/Dark/dark.xml", SizedSkin(50, 40));
    ASSERT_TRUE(editor.Open(host));

    EXPECT_TRUE(editor.ChooseListedSkin(dark.c_str()));
    EXPECT_EQ(EditorSize(), C2DSize(50, 40));
    EXPECT_FALSE(editor.IsUsingGlobalSkin());
    EXPECT_TRUE(editor.IsChangedSincePresetLoaded());

    // Going back to the global skin brings up the 120 by 80 one again and drops the preset's own
    // choice.
    editor.UseGlobalSkin();
    EXPECT_TRUE(editor.IsUsingGlobalSkin());
    EXPECT_EQ(EditorSize(), C2DSize(120, 80));

    // The skin shown becomes the global one; what is shown does not change.
    editor.ChooseListedSkin(dark.c_str());
    editor.SaveAsGlobalSkin();
    EXPECT_TRUE(editor.IsUsingGlobalSkin());
    // The settings hold the path just as Write returned it, without the placeholder that state
    // records use. The array belongs to the caller.
    char* global = nullptr;
    settings.GetSkinFile(global);
    EXPECT_STREQ(global, dark.c_str());
    delete[] global;
    EXPECT_EQ(EditorSize(), C2DSize(50, 40));
}

TEST_F(SkinChoiceTest, ASkinFileChosenByTheUserBecomesThePresetsOwn)
{
    const std::string dark = Write("data/Skins/Dark/dark.xml", SizedSkin(50, 40));
    ASSERT_TRUE(editor.Open(host));
    driver.GetFileDialogs().AddPath(dark);
    editor.LoadSkinFromFile();
    EXPECT_EQ(EditorSize(), C2DSize(50, 40));
    EXPECT_FALSE(editor.IsUsingGlobalSkin());
    EXPECT_TRUE(editor.IsChangedSincePresetLoaded());
    // A valid file ends the choosing at the first showing; the chooser comes back only after a
    // skin that failed, as the next test shows.
    const auto shown = driver.GetFileDialogs().GetShown();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].title, "Choose skin for current preset");
    EXPECT_EQ(shown[0].filters, (std::vector<std::pair<std::string, std::string>>{{"Skin Files (*.xml)", "*.xml"}}));
    EXPECT_EQ(shown[0].owner, editor.GetSystemWindow());
    EXPECT_TRUE(ErrorBoxes().empty());
}

TEST_F(SkinChoiceTest, ACancelledChoiceChangesNothingEvenAfterSkinsThatFailed)
{
    const std::string broken = Write("data/Skins/broken.xml", kBrokenSkin);
    ASSERT_TRUE(editor.Open(host));
    editor.UseGlobalSkin();

    // Cancelled at once: nothing changes, nothing is parsed again.
    Write("data/Skins/default.xml", SizedSkin(60, 40));
    // With no answer queued the chooser counts as cancelled. default.xml now describes a 60 by 40
    // skin, so a size still at 120 by 80 means it was not read again.
    editor.LoadSkinFromFile();
    EXPECT_EQ(EditorSize(), C2DSize(120, 80));
    EXPECT_FALSE(editor.IsChangedSincePresetLoaded());
    // A broken skin first, then a cancel: the skin it took down is shown again.
    driver.GetFileDialogs().AddPath(broken);
    driver.GetFileDialogs().AddCancel();
    editor.LoadSkinFromFile();
    // One showing comes from the first cancel and two from the second call: the broken file, then
    // the cancel.
    EXPECT_EQ(driver.GetFileDialogs().GetShown().size(), 3u);
    EXPECT_EQ(ErrorBoxes(), std::vector<std::string>{"Could not load skin. Please choose a valid skin file or cancel."});
    // Bringing the global skin back reads default.xml again, hence the size written above and not
    // the earlier 120 by 80.
    EXPECT_EQ(EditorSize(), C2DSize(60, 40)) << "the skin the failures took down is shown again";
    EXPECT_TRUE(editor.IsUsingGlobalSkin()) << "the preset still shows the global skin";
    EXPECT_FALSE(editor.IsChangedSincePresetLoaded());
}

TEST_F(SkinChoiceTest, AStateWrittenWhileTheUserChoosesAFileStoresThePreviousChoice)
{
    const std::string dark = Write("data/Skins/Dark/dark.xml", SizedSkin(50, 40));
    const std::string blue = Write("user/Skins/Blue/blue.xml", SizedSkin(60, 30));
    const std::string broken = Write("data/Skins/broken.xml", kBrokenSkin);
    // State records replace the skins folder with a placeholder: data/Skins becomes the factory
    // one and user/Skins the user one, and the rest of the path is kept.
    const std::string darkStored = "%FACTORY_SKINS_PATH%/Dark/dark.xml";
    ASSERT_TRUE(editor.Open(host));
    struct CCase {
        const char* what;
        bool startGlobal;
        // Paths the user chooses; an empty one cancels.
        std::vector<std::string> answers;
        // When the host writes the state: 0 at the chooser, 1 at the box after a skin that failed.
        int showing;
        std::string storedWhileShown;
        std::string storedAfter;
        C2DSize shownAfter;
    };
    for (const CCase& row : {
             CCase{"the global skin, then a file", true, {blue}, 0, "(global)", "%USER_SKINS_PATH%/Blue/blue.xml",
                   C2DSize(60, 30)},
             CCase{"the global skin, then a cancel", true, {""}, 0, "(global)", "(global)", C2DSize(120, 80)},
             CCase{"the preset's own skin, then a broken file and a cancel", false, {broken, ""}, 1, darkStored,
                   darkStored, C2DSize(50, 40)},
         }) {
        SCOPED_TRACE(row.what);
        // The rows share one editor, so each sets its own starting choice instead of relying on
        // what the row before left behind.
        if (row.startGlobal)
            editor.UseGlobalSkin();
        else
            ASSERT_TRUE(editor.ChooseListedSkin(dark.c_str()));
        for (const std::string& answer : row.answers) {
            if (answer.empty())
                driver.GetFileDialogs().AddCancel();
            else
                driver.GetFileDialogs().AddPath(answer);
        }
        Zorvik::Serialization::CMemDataObject whileShown;
        {
            // The work has to be in place before LoadSkinFromFile, which does not return until the
            // last dialog is answered. FinishedWhileShown checks that SerializeTo came back with
            // the dialog still up, so a host saving its session does not wait for the user.
            CHostWorkWhileShown user(driver, [&] { editor.SerializeTo(whileShown); }, row.showing);
            editor.LoadSkinFromFile();
            EXPECT_TRUE(user.FinishedWhileShown());
        }
        // In the third row the broken file has already failed when the state is written at the
        // error box, yet the record still names dark.xml.
        EXPECT_EQ(StoredChoice(whileShown), row.storedWhileShown);
        Zorvik::Serialization::CMemDataObject after;
        editor.SerializeTo(after);
        EXPECT_EQ(StoredChoice(after), row.storedAfter);
        EXPECT_EQ(EditorSize(), row.shownAfter);
    }
}

TEST_F(SkinChoiceTest, StatesWrittenOnAWorkerMeetTheUsersSkinChoicesOnTheWindowsThread)
{
    const std::string dark = Write("data/Skins/Dark/dark.xml", SizedSkin(50, 40));
    const std::string blue = Write("user/Skins/Blue/blue.xml", SizedSkin(60, 30));
    // The editor is opened before the thread starts: a failed ASSERT returns from the test, and
    // destroying a std::thread that is still joinable ends the program. The loop below keeps to
    // EXPECT for the same reason.
    ASSERT_TRUE(editor.Open(host));

    // The host saves its session on its own thread while the user picks skins.
    Zorvik::System::CEvent choosing;
    Zorvik::System::CEvent finished;
    std::vector<std::string> stored;
    // The worker starts once the first choice is made, so it does not record the state before it.
    // The vector is touched by the worker alone until join, which is why it needs no lock.
    std::thread worker([&] {
        choosing.Wait(-1);
        for (int i = 0; i < 40; ++i) {
            Zorvik::Serialization::CMemDataObject state;
            editor.SerializeTo(state);
            stored.push_back(StoredChoice(state));
        }
        finished.Set();
    });
    // Wait(0) asks without blocking, so choices go on until all 40 states are written, however the
    // two threads are scheduled.
    for (int i = 0; !finished.Wait(0); ++i) {
        // The file is loaded after a listed skin: while its chooser is shown, the skin shown
        // before is the preset's own.
        switch (i % 3) {
        case 0:
            editor.UseGlobalSkin();
            break;
        case 1:
            EXPECT_TRUE(editor.ChooseListedSkin(dark.c_str()));
            break;
        default:
            driver.GetFileDialogs().AddPath(blue);
            editor.LoadSkinFromFile();
            break;
        }
        choosing.Set();
        driver.PumpUntilIdle();
    }
    worker.join();
    ASSERT_EQ(stored.size(), 40u);
    // Whatever the moment of writing, a state must hold one whole choice. A flag from one choice
    // with the file of another would show up here as "(global and a file)" or "(no file)".
    for (const std::string& choice : stored)
        EXPECT_TRUE(choice == "(global)" || choice == "%FACTORY_SKINS_PATH%/Dark/dark.xml" ||
                    choice == "%USER_SKINS_PATH%/Blue/blue.xml")
            << choice;
    EXPECT_TRUE(ErrorBoxes().empty());
}

} // namespace
} // namespace ZorvikTest
