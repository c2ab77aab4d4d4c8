/*
 * Runs the slot action's VST and VST3 load commands with scripted answers and checks what the slot
 * holds afterwards. A test queues the file dialog's answer, and the keys for the selection window
 * where a module holds several plug-ins, before it calls the load, because the load returns only
 * once its dialogs are answered. It then reads the recorded dialogs, the message boxes and the
 * slot's value. The last fixture also puts a load check in place for the whole process and takes
 * it out again when it goes, so that later tests load unchecked.
 */
#include "SlotDialogsFixture.h"
#include "TestVst2Module.h"

#include "Zorvik/Audio/PluginHost/CPluginLoadCheck.h"
#include "Zorvik/Audio/PluginHost/DefaultPluginFolders.h"
#include "Zorvik/Audio/VST3Host/CVST3PluginPropertyValue.h"
#include "Zorvik/Audio/VSTHost/CVSTPluginPropertyValue.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <memory>

using namespace PluginHostTests;
using Zorvik::Audio::PluginHost::CParamsMappingTable;
using Zorvik::Audio::VST3Host::CVST3PluginPropertyValue;
using Zorvik::Audio::VSTHost::CVSTPluginPropertyValue;

namespace {

// Gives null when the slot holds no VST 2 value, so callers assert on it before they read the
// plug-in ID. The cast is right only because the interface asked for is that of the very class
// cast to.
const CVSTPluginPropertyValue* SlotValue(const Zorvik::DataModel::Objects::CCaptureCustomProperty& slot)
{
    return static_cast<const CVSTPluginPropertyValue*>(slot.GetValue().GetInterface(CVSTPluginPropertyValue::ClassGUID));
}

using CSlotLoadingTest = CSlotDialogsFixture;

TEST_F(CSlotLoadingTest, TheDialogAsksForAModuleInTheFirstFolderOfThePath)
{
    // The path property is a list separated by semicolons, and only its first entry decides where
    // the dialog opens. A trailing slash is dropped: "/opt/only/" opens in "/opt/only".
    const struct {
        const char* path;
        const char* folder;
    } cases[] = {
        {"/opt/first;/opt/second", "/opt/first"},
        {"/opt/only/", "/opt/only"},
    };
    for (const auto& c : cases) {
        vstPath->SetValue(c.path);
        // One queued cancel answers one dialog, so each round queues its own before the load.
        driver.GetFileDialogs().AddCancel();
        EXPECT_FALSE(action->LoadVSTPlugin()) << c.path;
        // The record is taken in each round, so the second round again finds exactly one dialog
        // and not the first one's as well.
        const auto shown = TakeFileDialogs();
        ASSERT_EQ(shown.size(), 1u) << c.path;
        EXPECT_EQ(shown[0].title, "Open VST Plug-In (64-bit)");
        EXPECT_EQ(shown[0].folderPath, c.folder);
        ASSERT_EQ(shown[0].filters.size(), 1u);
        EXPECT_EQ(shown[0].filters[0].first, "VST Plug-In (64-bit)");
        EXPECT_EQ(shown[0].filters[0].second, "*.so");
        EXPECT_TRUE(shown[0].fileMustExist);
        EXPECT_EQ(shown[0].owner, skinWindow.GetSystemObject());
    }
    EXPECT_FALSE(action->HasPluginValue()) << "a cancelled dialog changes nothing";
    EXPECT_TRUE(TakeBoxes().empty());
}

TEST_F(CSlotLoadingTest, AShellOffersItsPluginsByNameAndLoadsTheOneChosenWithItsID)
{
    const std::string shell = Variant("TestVst2Shell");
    {
        driver.GetFileDialogs().AddPath(shell);
        // Escape closes the list of plug-ins, so the load fails after the file was already chosen.
        // The block ends this script before the second load sets up its own.
        auto script = AnswerSelection({Platform::VK_ESCAPE});
        EXPECT_FALSE(action->LoadVSTPlugin());
    }
    EXPECT_EQ(selection.title, "VST Plug-In Shell - Select");
    EXPECT_EQ(selection.items, (std::vector<std::string>{"Shell Part 1001", "Shell Part 1002", "Shell Part 1003"}));
    EXPECT_FALSE(action->HasPluginValue()) << "cancelled: nothing loaded";
    EXPECT_EQ(SlotName(), "No Plug-in");

    driver.GetFileDialogs().AddPath(shell);
    // The list opens on its first entry, so one Down followed by Return picks the second, Shell
    // Part 1002, and its ID 1002 is what the slot's value must keep.
    auto script = AnswerSelection({Platform::VK_DOWN, Platform::VK_RETURN});
    EXPECT_TRUE(action->LoadVSTPlugin());
    ASSERT_NE(SlotValue(*slot), nullptr);
    EXPECT_EQ(SlotValue(*slot)->GetPluginID(), 1002);
    EXPECT_EQ(SlotName(), "Shell Part 1002");
    EXPECT_TRUE(TakeBoxes().empty());
}

TEST_F(CSlotLoadingTest, ALoadClearsTheCustomNameAndTheSlotsAssignmentsAndOpensTheEditor)
{
    // An entry's position in the table is the control, pluginPropIndex the slot and paramIndex the
    // parameter. Controls 0 and 2 belong to slot 3, the one under test, and control 1 to slot 5.
    CParamsMappingTable table(3);
    table[0].pluginPropIndex = 3;
    table[0].paramIndex = 1;
    table[1].pluginPropIndex = 5;
    table[1].paramIndex = 0;
    table[2].pluginPropIndex = 3;
    table[2].paramIndex = 0;
    mapping->SetValue(table);
    custom->SetValue("Lead");

    driver.GetFileDialogs().AddPath(Variant("TestVst2"));
    editor.Take();
    ASSERT_TRUE(action->LoadVSTPlugin());
    EXPECT_STREQ(custom->GetValue(), "");
    EXPECT_EQ(SlotName(), "Test Plug");
    const auto* stored =
        static_cast<const CParamsMappingTable*>(mapping->GetValue().GetInterface(CParamsMappingTable::ClassGUID));
    ASSERT_NE(stored, nullptr);
    // The slot's entries are emptied in place and not removed. If the table shrank, slot 5's entry
    // would move from control 1 to control 0.
    ASSERT_EQ(stored->GetCount(), 3);
    EXPECT_TRUE((*stored)[0].IsEmpty());
    EXPECT_EQ((*stored)[1].pluginPropIndex, 5) << "another slot's assignment stays";
    EXPECT_TRUE((*stored)[2].IsEmpty());
    ASSERT_NE(action->GetEditorWindow(), nullptr);
    EXPECT_TRUE(action->GetEditorWindow()->IsShown());
    EXPECT_EQ(show->GetValue(), 1.0);
    EXPECT_EQ(loaded->GetValue(), 1.0);
}

// The test plug-in's bundle holds three audio classes; the chooser picks files, so the library
// inside the bundle stands for it.
TEST_F(CSlotLoadingTest, AVST3BundleOffersItsAudioClassesAndLoadsTheOneChosenWithTheSlotsSetUp)
{
    const std::filesystem::path library = ZORVIK_TEST_VST3;
    // The library lies in an architecture folder inside the bundle's Contents folder, so three
    // steps up from it lead to the bundle itself.
    const std::string bundle = library.parent_path().parent_path().parent_path().string();
    driver.GetFileDialogs().AddPath(library.string());
    auto script = AnswerSelection({Platform::VK_DOWN, Platform::VK_RETURN});
    ASSERT_TRUE(action->LoadVST3Plugin());

    const auto shown = TakeFileDialogs();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].title, "Open VST3 Plug-In (64-bit)");
    EXPECT_EQ(shown[0].folderPath, Zorvik::Audio::PluginHost::GetDefaultVST3PluginsFolder());
    EXPECT_EQ(shown[0].filters,
              (std::vector<std::pair<std::string, std::string>>{{"VST3 Plug-In (64-bit)", "*.vst3;*.so"}}));
    EXPECT_EQ(selection.title, "VST3 Plug-In Shell - Select");
    ASSERT_EQ(selection.items.size(), 3u);
    // One Down from the first entry chooses the second, so the slot must show the name the list
    // gave at index 1.
    EXPECT_EQ(SlotName(), selection.items[1]);
    const auto* value = static_cast<const CVST3PluginPropertyValue*>(
        slot->GetValue().GetInterface(CVST3PluginPropertyValue::ClassGUID));
    ASSERT_NE(value, nullptr);
    // The library was chosen, but the value keeps the path of the bundle around it.
    EXPECT_EQ(value->GetPath(), bundle);
    EXPECT_EQ(value->GetEffectiveSetup().sampleRate, 44100.0) << "set up before it loaded";
    EXPECT_TRUE(action->GetEditorWindow() != nullptr && action->GetEditorWindow()->IsShown());
}

TEST_F(CSlotLoadingTest, AVST3BundleWithoutAudioClassIsToldWithTheReason)
{
    // Four steps up from the test library is the folder that holds the bundles, where the one
    // without a factory lies beside the working one.
    const std::string bundle =
        (std::filesystem::path(ZORVIK_TEST_VST3).parent_path().parent_path().parent_path().parent_path()
         / "TestVst3NoFactory.vst3")
            .string();
    // The path is given with a trailing slash, yet the message must name the module without slash
    // or extension.
    driver.GetFileDialogs().AddPath(bundle + "/");
    EXPECT_FALSE(action->LoadVST3Plugin());
    EXPECT_EQ(TakeBoxes(), std::vector<std::string>{"Error Loading the Plug-In: Could not load \"TestVst3NoFactory\"\n\n"
                                                    "Please check that this is a compatible 64-bit VST3 plug-in.\n\n"
                                                    "The module has no plug-in factory."});
    EXPECT_FALSE(action->HasPluginValue());
}

// Every load of this process passes the load check with its helper; the process goes back to
// unchecked loads afterwards.
class CCheckedSlotLoadingTest : public CSlotDialogsFixture {
protected:
    // The check's helper answers within seconds; a loaded machine under a sanitizer may take
    // longer than a host's bound to start it, so the bound here only ends a hang.
    CCheckedSlotLoadingTest()
    {
        // The load check belongs to the process and not to this fixture, so it applies to each
        // load the test makes from here on.
        Zorvik::Audio::PluginHost::SetPluginLoadCheck(std::make_shared<Zorvik::Audio::PluginHost::CPluginLoadCheck>(
            ZORVIK_PLUGIN_CHECK, folder.PathOf("verdicts.txt"), std::chrono::seconds(60)));
    }
    // Null turns the check off. This runs before the base fixture is torn down, so the check is
    // already gone by then.
    ~CCheckedSlotLoadingTest() override { Zorvik::Audio::PluginHost::SetPluginLoadCheck(nullptr); }
};

TEST_F(CCheckedSlotLoadingTest, AModuleThatCrashesWhileLoadingIsToldWithTheReasonAndTheSlotStaysAsItWas)
{
    // A first load that works fills the slot, so that the failing one has something to leave in
    // place. Without it the last check could not tell a kept plug-in from an empty slot.
    driver.GetFileDialogs().AddPath(Variant("TestVst2"));
    ASSERT_TRUE(action->LoadVSTPlugin());
    driver.GetFileDialogs().AddPath(Variant("TestVst2Crash"));
    EXPECT_FALSE(action->LoadVSTPlugin());
    // The crash happens in the helper's process, so this one lives on to show the reason. Signal
    // 11 is the segmentation fault the helper died of.
    EXPECT_EQ(TakeBoxes(), std::vector<std::string>{"Error Loading the Plug-In: Could not load \"TestVst2Crash\"\n\nPlease "
                                                    "check that this is a compatible 64-bit VST plug-in.\n\ncrashed "
                                                    "while loading (signal 11)"});
    EXPECT_EQ(SlotName(), "Test Plug") << "the slot keeps its plug-in";
}

} // namespace
