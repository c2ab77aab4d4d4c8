/*
 * Checks which settings the open and save actions hand to the file dialog and what they write back
 * to the model. The tests connect an action by its attributes, queue an answer with the driver
 * where one matters, run it, and compare the settings last shown, the events and the values.
 * Answers must be queued before Run, and the event log is emptied just before it where the order
 * of writes is tested.
 */
#include "SkinUI/GUIActions/CGUIActionFixture.h"

#include "Zorvik/SkinEngine/UI/GUIActions/CLaunchFileDialogActionFactory.h"

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

namespace {

using namespace Zorvik::AppEngine::GUIActions;
using Filters = std::vector<std::pair<std::string, std::string>>;

class CLaunchFileDialogActionTest : public CGUIActionFixture {
protected:
    // The settings of the latest dialog, or default ones when none was shown, so that a missing
    // dialog fails an expectation instead of reading an empty list.
    Platform::CFileDialogSettings Shown()
    {
        const auto shown = driver.GetFileDialogs().GetShown();
        return shown.empty() ? Platform::CFileDialogSettings{} : shown.back();
    }
    // The position in this list is the root index: r1 is 0 and r2 is 1.
    std::string Roots() const { return Home("r1") + ";" + Home("r2"); }

    CLaunchFileOpenDialogActionFactory openFactory;
    CLaunchFileSaveDialogActionFactory saveFactory;
};

// A cancel and a failure both count as no choice and write 0 to the result.
TEST_F(CLaunchFileDialogActionTest, ACancelWritesOnlyTheResult)
{
    path->SetValue("kept.txt");
    name->SetValue("kept");
    index->SetValue(1.0);
    // Starts at 7 so that the 0 written for a cancel shows up as a change.
    result->SetValue(7.0);
    ASSERT_TRUE(Make(openFactory, {{"file_path_string_id", "path"}, {"file_name_string_id", "name"},
                                   {"result_param_id", "result"}, {"root_path_index_param_id", "index"},
                                   {"root_path", Roots()}}));
    // Drops the events of the preparation, leaving those of Run for the next Take.
    events.Take();
    driver.GetFileDialogs().AddCancel();
    Run();
    EXPECT_EQ(events.Take(), "( result )");
    EXPECT_EQ(result->GetValue(), 0.0);
    EXPECT_STREQ(path->GetValue(), "kept.txt");
    EXPECT_EQ(index->GetValue(), 1.0);

    driver.GetFileDialogs().AddFailure();
    // The cancel left 0 here; without another value a failure that wrote nothing would look the
    // same.
    result->SetValue(7.0);
    Run();
    EXPECT_EQ(result->GetValue(), 0.0) << "a dialog that cannot be shown chose nothing";
}

// The chosen path is stored relative to the root it lies under, after that root's index and
// before the name; the result comes last. Each parameter is written inside a capture of its own.
TEST_F(CLaunchFileDialogActionTest, TheChoiceIsWrittenRelativeToItsRoot)
{
    MakeFolder("r1");
    MakeFolder("r2/sub");
    // The first file lies under r2, which gives index 1 and the rest of the path; the second lies
    // under neither root, which gives -1 and the full path.
    struct Row {
        std::string chosen;
        double index;
        std::string path;
    } rows[] = {
        {Home("r2/sub/Take 1.wav"), 1.0, "sub/Take 1.wav"},
        {"/elsewhere/Take 1.wav", -1.0, "/elsewhere/Take 1.wav"},
    };
    for (const Row& row : rows) {
        // The starting values differ from the expected ones in both rows, for instance 5 against 1
        // and -1, so each write raises its change event.
        index->SetValue(5.0);
        result->SetValue(0.0);
        path->SetValue("");
        name->SetValue("");
        ASSERT_TRUE(Make(openFactory, {{"file_path_string_id", "path"}, {"file_name_string_id", "name"},
                                       {"result_param_id", "result"}, {"root_path_index_param_id", "index"},
                                       {"root_path", Roots()}}));
        events.Take();
        driver.GetFileDialogs().AddPath(row.chosen);
        Run();
        EXPECT_EQ(events.Take(), "( index ) path name ( result )") << row.chosen;
        EXPECT_EQ(index->GetValue(), row.index) << row.chosen;
        EXPECT_EQ(path->GetValue(), row.path) << row.chosen;
        // The name has neither folder nor extension.
        EXPECT_STREQ(name->GetValue(), "Take 1");
        EXPECT_EQ(result->GetValue(), 1.0);
    }
    ASSERT_TRUE(Make(openFactory, {{"file_path_string_id", "path"}}));
    driver.GetFileDialogs().AddPath(Home("r2/sub/x.wav"));
    Run();
    EXPECT_EQ(path->GetValue(), Home("r2/sub/x.wav")) << "without roots the full path";
}

// The types go to the dialog as its one filter; the save dialog's default extension is the
// first type's, so a name chosen without extension gets it.
TEST_F(CLaunchFileDialogActionTest, FileTypesGiveTheFilterAndTheSaveExtension)
{
    // Missing types and empty types are different cases: the first gives the filter "*" and with
    // it the name "out.*", the second gives no filter and leaves "out" alone. In the list of two
    // types the first, wav, supplies the extension.
    struct Row {
        const char* types;
        Filters filters;
        std::string chosen;
    } rows[] = {
        {nullptr, {{"*", "*"}}, "out.*"},
        {"", {}, "out"},
        {"*.wav;*.aif", {{"*.wav;*.aif", "*.wav;*.aif"}}, "out.wav"},
    };
    for (const Row& row : rows) {
        // The attribute has to be left out for the null row, since a std::string cannot be made
        // from a null pointer.
        if (row.types != nullptr)
            ASSERT_TRUE(Make(saveFactory, {{"file_path_string_id", "path"}, {"file_types", row.types}}));
        else
            ASSERT_TRUE(Make(saveFactory, {{"file_path_string_id", "path"}}));
        driver.GetFileDialogs().AddPath(Home("out"));
        Run();
        EXPECT_EQ(Shown().filters, row.filters) << (row.types != nullptr ? row.types : "missing");
        EXPECT_TRUE(Shown().save);
        EXPECT_EQ(path->GetValue(), Home(row.chosen)) << (row.types != nullptr ? row.types : "missing");
    }
}

// Goes through the choice of the start folder: the root under which the stored file's folder
// exists, then the indexed root, and a default folder where no path is stored and no roots are
// given.
TEST_F(CLaunchFileDialogActionTest, TheDialogStartsOnTheStoredFileOrInAFolderMadeForIt)
{
    MakeFolder("r1");
    MakeFolder("r2/kits");
    // A relative path whose folder exists under the second root: found there, whatever the
    // index says.
    path->SetValue("kits/a.kit");
    // Index 0 means r1, yet the dialog opens in r2/kits because only r2 has that folder.
    index->SetValue(0.0);
    ASSERT_TRUE(Make(openFactory, {{"file_path_string_id", "path"}, {"root_path_index_param_id", "index"},
                                   {"root_path", Roots()}, {"title", "Load kit"}}));
    // No answer is queued, as only the settings shown matter here.
    Run();
    EXPECT_EQ(Shown().folderPath, Home("r2/kits"));
    EXPECT_EQ(Shown().fileName, "a.kit");
    EXPECT_EQ(Shown().title, "Load kit");
    EXPECT_TRUE(Shown().fileMustExist);

    // Found nowhere: the indexed root; the save dialog proposes the name there, the open none.
    path->SetValue("gone/b.kit");
    // No root has a folder "gone", so index 1 decides and r2 is shown without the subfolder.
    index->SetValue(1.0);
    Run();
    EXPECT_EQ(Shown().folderPath, Home("r2"));
    EXPECT_EQ(Shown().fileName, "");
    ASSERT_TRUE(Make(saveFactory, {{"file_path_string_id", "path"}, {"root_path_index_param_id", "index"},
                                   {"root_path", Roots()}}));
    index->SetValue(-3.0);
    Run();
    EXPECT_EQ(Shown().folderPath, Home("r1")) << "an index outside the list is the first root";
    EXPECT_EQ(Shown().fileName, "b.kit");
    EXPECT_EQ(Shown().title, "");

    // A default folder that does not exist is made, for the open action too.
    for (auto* factory : {static_cast<CLaunchFileDialogActionFactory*>(&openFactory),
                          static_cast<CLaunchFileDialogActionFactory*>(&saveFactory)}) {
        // Removed for each factory, or the folder made by the open action would satisfy the check
        // for the save action.
        std::filesystem::remove_all(Home("made"));
        path->SetValue("");
        // The backslash in the attribute is taken as a folder separator, giving made/deep.
        ASSERT_TRUE(Make(*factory, {{"file_path_string_id", "path"}, {"default_path", Home("made\\deep")}}));
        Run();
        EXPECT_TRUE(std::filesystem::is_directory(Home("made/deep")));
        EXPECT_EQ(Shown().folderPath, Home("made/deep"));
    }
}

// An id naming nothing, or an object of another kind, is reported with the kind wanted; the
// action still runs without it.
TEST_F(CLaunchFileDialogActionTest, LookupsReportWhatIsMissingAndTheActionStillRuns)
{
    // Three of four ids fail: "result" is a parameter where a string is wanted, "nothing" does not
    // exist, and "path" is a string where a parameter is wanted. Only "name" is found, which is
    // why it alone is written below.
    EXPECT_FALSE(Make(openFactory, {{"file_path_string_id", "result"}, {"file_name_string_id", "name"},
                                    {"result_param_id", "nothing"}, {"root_path_index_param_id", "path"}}));
    EXPECT_EQ(Messages(), "0:result: Unknown writable string identifier (wrong object type).\n"
                          "0:nothing: Unknown identifier (object does not exist).\n"
                          "0:path: Unknown writable parameter identifier (wrong object type).\n");
    driver.GetFileDialogs().AddPath(Home("f.txt"));
    Run();
    EXPECT_STREQ(name->GetValue(), "f");
    // A choice would have written 1, but the result id was not found.
    EXPECT_EQ(result->GetValue(), 0.0);

    log.Clear();
    action->Disconnect();
    // Connects directly, because Make would set the log again.
    Zorvik::AppEngine::CLinkAppModel link(*model.GetObjects(), model);
    EXPECT_FALSE(action->Connect(link));
    EXPECT_EQ(Messages(), "") << "without a log nothing is reported";
    driver.GetFileDialogs().AddPath(Home("g.txt"));
    Run();
    EXPECT_STREQ(name->GetValue(), "g") << "a disconnected action connects again";
}

} // namespace
