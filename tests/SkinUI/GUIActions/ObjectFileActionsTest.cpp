/*
 * Runs the actions that save an object to a file and load it back, both directly and through file
 * dialogs. A test makes an action from a factory and a list of attributes, runs it and reads the
 * outcome from the gain value, the files on disk, the message boxes or the event log. The kits
 * under the two roots hold different values, so the number loaded tells which file was found.
 * Dialog answers must be queued on the driver before the run that uses them.
 */
#include "SkinUI/GUIActions/CObjectActionFixture.h"

#include "Zorvik/SkinEngine/UI/GUIActions/CLaunchObjectLoadDialogAction.h"
#include "Zorvik/SkinEngine/UI/GUIActions/CLaunchObjectSaveDialogAction.h"
#include "Zorvik/SkinEngine/UI/GUIActions/CLoadObjectAction.h"
#include "Zorvik/SkinEngine/UI/GUIActions/CSaveObjectAction.h"

#include <filesystem>
#include <string>

namespace {

using namespace Zorvik::AppEngine::GUIActions;

class ObjectFileActionsTest : public CObjectActionFixture {
protected:
    ObjectFileActionsTest()
    {
        // kit.xml lies under both roots with different values, and only.xml under the second root
        // alone.
        Write("r1/kit.xml", Document("Export", "eq", paramType, "0.125"));
        Write("r2/kit.xml", Document("Export", "eq", paramType, "0.25"));
        Write("r2/only.xml", Document("Export", "eq", paramType, "0.375"));
    }
    // The empty entry between the semicolons takes no index, so r2 is root 1 and not root 2.
    std::string Roots() const { return Home("r1") + ";;" + Home("r2"); }
    // Joins caption and text of the boxes into one string, so that an empty result means no box
    // was shown.
    std::string LoadBoxes()
    {
        std::string text;
        for (const auto& box : driver.GetMessageBoxes().GetShown())
            text += box.caption + ": " + box.text + "\n";
        return text;
    }

    CLoadObjectActionFactory loadFactory;
    CSaveObjectActionFactory saveFactory;
    CLaunchObjectLoadDialogActionFactory loadDialogFactory;
    CLaunchObjectSaveDialogActionFactory saveDialogFactory;
};

// A relative path is looked for under the indexed root first, then under the others in order;
// an index is truncated toward zero, and one outside the list (or none) is no preference.
TEST_F(ObjectFileActionsTest, LoadsFindRelativeFilesUnderTheRoots)
{
    // With index 0, only.xml is missing under r1 and is then found under r2. 1.7 becomes 1 and
    // picks r2, -0.5 becomes 0 and picks r1. 7 and -3 are outside the list, so the search starts
    // at r1 and gives 0.125.
    struct Row {
        const char* file;
        double index;
        double loaded;
    } rows[] = {
        {"only.xml", 0.0, 0.375}, {"kit.xml", 1.7, 0.25},  {"kit.xml", -0.5, 0.125},
        {"kit.xml", 7.0, 0.125},  {"kit.xml", -3.0, 0.125},
    };
    for (const Row& row : rows) {
        gain->SetValue(0.5);
        index->SetValue(row.index);
        ASSERT_TRUE(Make(loadFactory, {{"object_id", "gain"}, {"file_path", row.file}, {"root_path", Roots()},
                                       {"root_path_index_param_id", "index"}, {"applicative_type", "eq"}}));
        Run();
        EXPECT_EQ(gain->GetValue(), row.loaded) << row.file << " " << row.index;
    }
    // No applicative type is given here, and the document's own "eq" is accepted all the same.
    ASSERT_TRUE(Make(loadFactory, {{"object_id", "gain"}, {"file_path", Home("r2/kit.xml")}, {"root_path", Roots()}}));
    Run();
    EXPECT_EQ(gain->GetValue(), 0.25) << "an absolute path ignores the roots";
    EXPECT_EQ(LoadBoxes(), "");
}

TEST_F(ObjectFileActionsTest, AFailedLoadShowsItsBoxAndKeepsTheValue)
{
    path->SetValue("");
    // kit.xml does exist under both roots, so the load would succeed if file_path were used in
    // place of the empty string.
    ASSERT_TRUE(Make(loadFactory, {{"object_id", "gain"}, {"file_path", "kit.xml"}, {"file_path_string_id", "path"},
                                   {"root_path", Roots()}}));
    Run();
    EXPECT_EQ(LoadBoxes(), "Load File Error: Could not load data from file.\n")
        << "an empty string is the path, whatever file_path says";
    EXPECT_EQ(gain->GetValue(), 0.5);

    // The three references are checked independently: an unknown id, a parameter where a string is
    // wanted and a string where a parameter is wanted each give a message, and the first does not
    // hide the others.
    EXPECT_FALSE(Make(loadFactory, {{"object_id", "nothing"}, {"file_path_string_id", "gain"},
                                    {"root_path_index_param_id", "path"}}));
    EXPECT_EQ(Messages(), "0:nothing: Unknown identifier (object does not exist).\n"
                          "0:gain: Unknown object identifier (wrong object type).\n"
                          "0:path: Unknown parameter identifier (wrong object type).\n");
}

TEST_F(ObjectFileActionsTest, SavesGoBelowTheIndexedRoot)
{
    gain->SetValue(0.625);
    index->SetValue(1.0);
    path->SetValue("saved/new.xml");
    // Index 1 selects the second root, so the relative path ends in this folder.
    std::filesystem::create_directories(Home("r2/saved"));
    ASSERT_TRUE(Make(saveFactory, {{"object_id", "gain"}, {"file_path_string_id", "path"}, {"root_path", Roots()},
                                   {"root_path_index_param_id", "index"}, {"applicative_type", "eq"}}));
    Run();
    ASSERT_TRUE(std::filesystem::exists(Home("r2/saved/new.xml")));
    // Zeroed so that 0.625 can only come from the file.
    gain->SetValue(0.0);
    ASSERT_TRUE(Make(loadFactory, {{"object_id", "gain"}, {"file_path", Home("r2/saved/new.xml")},
                                   {"applicative_type", "eq"}}));
    Run();
    EXPECT_EQ(gain->GetValue(), 0.625);
}

// The dialog's folder is made before it opens; the result parameter says whether a file was
// chosen, and a cancel touches nothing else.
TEST_F(ObjectFileActionsTest, ObjectDialogsRunTheirInnerActionOnTheChosenFile)
{
    // 7 is neither of the two answers, so the 0 written by a cancel is seen as a change.
    result->SetValue(7.0);
    ASSERT_TRUE(Make(saveDialogFactory, {{"object_id", "gain"}, {"file_types", "*.preset;*.xml"},
                                         {"default_path", Home("presets/mine")}, {"result_param_id", "result"},
                                         {"applicative_type", "eq"}, {"title", "Save kit"}}));
    driver.GetFileDialogs().AddCancel();
    events.Take();
    Run();
    // Only the result parameter was changed; gain would appear here if the inner save or load had
    // touched it.
    EXPECT_EQ(events.Take(), "( result )");
    EXPECT_EQ(result->GetValue(), 0.0);
    EXPECT_TRUE(std::filesystem::is_directory(Home("presets/mine")));
    auto shown = driver.GetFileDialogs().GetShown().back();
    EXPECT_EQ(shown.folderPath, Home("presets/mine"));
    EXPECT_EQ(shown.title, "Save kit");
    EXPECT_TRUE(shown.save);

    gain->SetValue(0.875);
    // The action made above is run a second time, now with a path without extension. The first of
    // its two file types is *.preset, so Warm is saved as Warm.preset.
    driver.GetFileDialogs().AddPath(Home("presets/mine/Warm"));
    Run();
    EXPECT_EQ(result->GetValue(), 1.0);
    ASSERT_TRUE(std::filesystem::exists(Home("presets/mine/Warm.preset"))) << "the first type's extension";

    gain->SetValue(0.0);
    // Without file_types the dialog gets a single filter that shows everything.
    ASSERT_TRUE(Make(loadDialogFactory, {{"object_id", "gain"}, {"result_param_id", "result"},
                                         {"applicative_type", "eq"}}));
    driver.GetFileDialogs().AddPath(Home("presets/mine/Warm.preset"));
    Run();
    shown = driver.GetFileDialogs().GetShown().back();
    EXPECT_TRUE(shown.fileMustExist);
    EXPECT_EQ(shown.filters, (std::vector<std::pair<std::string, std::string>>{{"*", "*"}}));
    EXPECT_EQ(gain->GetValue(), 0.875);

    // Make reports failure for the unknown object, yet the action can still be run: its dialog
    // opens, and the load that follows has no object and shows the usual error box.
    EXPECT_FALSE(Make(loadDialogFactory, {{"object_id", "nothing"}}));
    EXPECT_EQ(Messages(), "") << "the inner action reports nothing";
    driver.GetFileDialogs().AddPath(Home("presets/mine/Warm.preset"));
    Run();
    EXPECT_EQ(LoadBoxes(), "Load File Error: Could not load data from file.\n");
}

} // namespace
