#include "PluginEditor/EditorFixture.h"

namespace ZorvikTest {
namespace {

using Zorvik::Audio::Plugin::CAudioPluginSkinGUI;
using Zorvik::Core::C2DSize;

class SkinChoiceTest : public CEditorFixture {};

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

    editor.UseGlobalSkin();
    EXPECT_TRUE(editor.IsUsingGlobalSkin());
    EXPECT_EQ(EditorSize(), C2DSize(120, 80));

    // The skin shown becomes the global one; what is shown does not change.
    editor.ChooseListedSkin(dark.c_str());
    editor.SaveAsGlobalSkin();
    EXPECT_TRUE(editor.IsUsingGlobalSkin());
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
    editor.LoadSkinFromFile();
    EXPECT_EQ(EditorSize(), C2DSize(120, 80));
    EXPECT_FALSE(editor.IsChangedSincePresetLoaded());
    // A broken skin first, then a cancel: the skin it took down is shown again.
    driver.GetFileDialogs().AddPath(broken);
    driver.GetFileDialogs().AddCancel();
    editor.LoadSkinFromFile();
    EXPECT_EQ(driver.GetFileDialogs().GetShown().size(), 3u);
    EXPECT_EQ(ErrorBoxes(), std::vector<std::string>{"Could not load skin. Please choose a valid skin file or cancel."});
    EXPECT_EQ(EditorSize(), C2DSize(60, 40)) << "the skin the failures took down is shown again";
    EXPECT_TRUE(editor.IsUsingGlobalSkin()) << "the preset still shows the global skin";
    EXPECT_FALSE(editor.IsChangedSincePresetLoaded());
}

} // namespace
} // namespace ZorvikTest
