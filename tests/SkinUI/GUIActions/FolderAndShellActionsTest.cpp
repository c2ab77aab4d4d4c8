/*
 * Checks the folder dialog action and the two actions that open a target on the desktop. The
 * fixture lays out two roots with real files, and the driver records the dialogs shown and the
 * targets opened instead of opening them. Since the recorded targets pile up during a test, a run
 * that should open nothing is checked by comparing the whole list or its size before and after.
 */
#include "SkinUI/GUIActions/CGUIActionFixture.h"

#include "Zorvik/SkinEngine/UI/GUIActions/CLaunchFolderSelectDialogAction.h"
#include "Zorvik/SkinEngine/UI/GUIActions/COpenDirectoryAction.h"
#include "Zorvik/SkinEngine/UI/GUIActions/COpenURLAction.h"

#include <filesystem>
#include <fstream>
#include <string>
#include <sys/stat.h>
#include <vector>

namespace {

using namespace Zorvik::AppEngine::GUIActions;
using Targets = std::vector<std::string>;

class FolderAndShellActionsTest : public CGUIActionFixture {
protected:
    // Both roots hold docs/manual.pdf, so only the index or the order of the roots can decide
    // between them; presets exists under r2 alone, so finding it proves a search through the
    // roots.
    FolderAndShellActionsTest()
    {
        MakeFolder("r1/docs");
        MakeFolder("r2/docs");
        MakeFolder("r2/presets");
        for (const char* file : {"r1/docs/manual.pdf", "r2/docs/manual.pdf", "r2/presets/a.preset"})
            std::ofstream(Home(file)) << "x";
    }
    std::string Roots() const { return Home("r1") + ";" + Home("r2"); }
    bool Warned() const { return log.GetMessageCount(Zorvik::Core::kMessageWarning) > 0; }

    CLaunchFolderSelectDialogActionFactory folderFactory;
    COpenURLActionFactory urlFactory;
    COpenDirectoryActionFactory directoryFactory;
};

// The stored "presets" is found under the second root, and the dialog starts there.
TEST_F(FolderAndShellActionsTest, TheFolderDialogStartsUnderTheRootHoldingTheStoredFolder)
{
    path->SetValue("presets");
    ASSERT_TRUE(Make(folderFactory, {{"file_path_string_id", "path"}, {"root_path", Roots()}}));
    driver.GetFileDialogs().AddPath(Home("r1/docs"));
    Run();
    const auto shown = driver.GetFileDialogs().GetShown();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_TRUE(shown[0].folder);
    EXPECT_EQ(shown[0].folderPath, Home("r2/presets"));
    EXPECT_STREQ(path->GetValue(), "docs") << "stored relative to the first root";

    // A cancel keeps the stored folder as it was.
    driver.GetFileDialogs().AddCancel();
    Run();
    EXPECT_STREQ(path->GetValue(), "docs");

    EXPECT_FALSE(Make(folderFactory, {{"file_path_string_id", "missing"}}));
    driver.GetFileDialogs().AddPath(Home("r2"));
    // The third dialog of this test, after the choice and the cancel.
    Run();
    EXPECT_EQ(driver.GetFileDialogs().GetShown().size(), 3u) << "without its string the dialog still opens";
    EXPECT_STREQ(path->GetValue(), "docs") << "and the choice is dropped";
}

// A string's text reaches the desktop's opener as one argument, exactly as written; what it
// may open is limited, since presets and hosts can fill it.
TEST_F(FolderAndShellActionsTest, UrlsFromStringsOpenOnlyAddressesAndFilesOfTheDataOrRoots)
{
    // Holds quotes, a command substitution and an ampersand, which a shell would act on. The file
    // "ran" would appear if one did, and the recorded target must equal this text to the last
    // character.
    const std::string hostile = "https://example.com/a?q=\"x\";$(touch " + Home("ran") + ")&b='c' d";
    path->SetValue(hostile.c_str());
    ASSERT_TRUE(Make(urlFactory, {{"url_string_id", "path"}}));
    Run();
    EXPECT_EQ(driver.GetOpenedTargets(), Targets{hostile});
    EXPECT_FALSE(std::filesystem::exists(Home("ran")));
    EXPECT_FALSE(Warned());

    // A program written into the string is not run; neither is an application from a string.
    const std::string script = Home("evil.sh");
    // Running this script would create "ran" too, so that file's absence covers both cases.
    std::ofstream(script) << "#!/bin/sh\ntouch \"" << Home("ran") << "\"\n";
    ::chmod(script.c_str(), 0700);
    // A path to an existing file, but no root_path is given that would hold it: the action warns
    // and opens nothing.
    path->SetValue(script.c_str());
    Run();
    EXPECT_TRUE(Warned());
    // Cleared so that the count of 1 below belongs to the next run alone.
    log.Clear();
    path->SetValue("xterm");
    // The address was accepted above, so the warning can only come from the application name.
    name->SetValue("https://example.com");
    ASSERT_TRUE(Make(urlFactory, {{"url_string_id", "name"}, {"application_string_id", "path"}}));
    Run();
    EXPECT_EQ(log.GetMessageCount(Zorvik::Core::kMessageWarning), 1);
    // Now the application is a full path to an existing program, and still nothing is opened.
    path->SetValue(script.c_str());
    Run();
    EXPECT_EQ(driver.GetOpenedTargets(), Targets{hostile}) << "nothing else was opened";
    EXPECT_FALSE(std::filesystem::exists(Home("ran")));

    // The file manager may come from a string; it shows a file of the roots.
    path->SetValue("explorer.exe");
    name->SetValue("docs/manual.pdf");
    // The relative file exists under both roots and no index is given, so r1 is used. The target
    // opened is the folder holding the file, not the file itself.
    ASSERT_TRUE(Make(urlFactory, {{"url_string_id", "name"}, {"application_string_id", "path"},
                                  {"root_path", Roots()}}));
    Run();
    EXPECT_EQ(driver.GetOpenedTargets().back(), Home("r1/docs"));
}

// Index 1 selects r2 and 0 selects r1; 7 lies outside the list and falls back to the first root.
TEST_F(FolderAndShellActionsTest, WithRootsARelativeTargetOpensUnderTheIndexedRoot)
{
    struct Row {
        double index;
        std::string target;
    } rows[] = {
        {1.0, Home("r2/docs/manual.pdf")},
        {0.0, Home("r1/docs/manual.pdf")},
        {7.0, Home("r1/docs/manual.pdf")},
    };
    for (const Row& row : rows) {
        index->SetValue(row.index);
        // The backslash in the address is taken as a folder separator.
        ASSERT_TRUE(Make(urlFactory, {{"url", "docs\\manual.pdf"}, {"root_path", Roots()},
                                      {"root_path_index_param_id", "index"}}));
        Run();
        EXPECT_EQ(driver.GetOpenedTargets().back(), row.target) << row.index;
    }
    const auto opened = driver.GetOpenedTargets().size();
    // Neither an address nor a string that can be found, so Run has no target.
    ASSERT_TRUE(Make(urlFactory, {{"url_string_id", "missing"}}));
    Run();
    EXPECT_EQ(driver.GetOpenedTargets().size(), opened) << "nothing to open";
    EXPECT_EQ(Messages(), "0:missing: Unknown identifier (object does not exist).\n");
}

// A file opens the folder it lies in, a folder opens itself, and a relative path is searched for
// under the roots: "presets" leads to r2 without any index.
TEST_F(FolderAndShellActionsTest, OpenDirectoryOpensTheFolderOfItsPath)
{
    struct Row {
        std::string url;
        std::string opened;
    } rows[] = {
        {Home("r2/presets/a.preset"), Home("r2/presets")},
        {Home("r2/presets"), Home("r2/presets")},
        {"presets", Home("r2/presets")},
    };
    for (const Row& row : rows) {
        ASSERT_TRUE(Make(directoryFactory, {{"url", row.url}, {"root_path", Roots()}}));
        Run();
        EXPECT_EQ(driver.GetOpenedTargets().back(), row.opened) << row.url;
    }
    const auto opened = driver.GetOpenedTargets().size();
    path->SetValue("");
    // The string takes precedence over the url attribute even when it is empty, so the existing
    // folder r1 is not opened.
    ASSERT_TRUE(Make(directoryFactory, {{"url", Home("r1")}, {"url_string_id", "path"}, {"root_path", Roots()}}));
    Run();
    // Here no path is given at all, with the same outcome.
    ASSERT_TRUE(Make(directoryFactory, {{"root_path", Roots()}}));
    Run();
    EXPECT_EQ(driver.GetOpenedTargets().size(), opened) << "an empty path asks nothing";
}

} // namespace
