/*
 * Checks the slot menu's parameter mapping entries and its clipboard entries, with the menu
 * written out as text in which a star marks a tick and a tilde a greyed entry. Tests choose
 * entries by caption, so a caption that changes with an assignment has to be given as it reads at
 * that moment. Each choice acts on the mapping table, whose entries are slot and parameter, placed
 * by control index. The clipboard tests use a real VST 2 module in place of the made-up
 * parameters.
 */
#include "MappingFixture.h"
#include "SlotInstance.h"
#include "TestVst2Module.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

using namespace PluginHostTests;

namespace {

using CMappingMenuTest = CMappingFixture;

TEST_F(CMappingMenuTest, ListsTheShownParametersWithTheirControlsAndTicks)
{
    MakeMapped();
    LoadParams(4, {0});
    // Parameter 3 names control index 5, which has no control.
    SetTable({{3, 1}, {5, 0}, {-1, -1}, {-1, -1}, {-1, -1}, {3, 3}});
    // Parameter 0 is hidden, so the list starts at Param 1. The captions count knobs from 1, so
    // control 0 is Knob 1, while an entry without a control shows its plain index, 5.
    EXPECT_EQ(SubMenuOf(Open(), "Params Map"),
              "Params Map*{Map All Params | Learn Mode (Off) | Reset All Assignments | - | Param 1 (Knob 1)* | Param 2 | "
              "Param 3 (Assign # 5)*}");

    Choose({"Params Map", "Param 2"});
    // Control 0 has parameter 1 and control 1 belongs to slot 5, so the first free one is control
    // 2, shown as Knob 3 further down.
    EXPECT_EQ(action->GetAssignedControl(2), 2);
    Choose({"Params Map", "Param 1 (Knob 1)"});
    EXPECT_EQ(action->GetAssignedControl(1), -1) << "chosen again, it is unassigned";
    Choose({"Params Map", "Learn Mode (Off)"});
    EXPECT_TRUE(action->IsLearnModeOn());
    EXPECT_EQ(SubMenuOf(Open(), "Params Map"),
              "Params Map*{Map All Params | Learn Mode (On)* | Reset All Assignments | - | Param 1 | Param 2 (Knob 3)* | "
              "Param 3 (Assign # 5)*}");

    Choose({"Params Map", "Reset All Assignments"});
    // Only slot 3's entries are emptied. Slot 5 keeps control 1, and the table keeps its six
    // places.
    EXPECT_EQ(Table(), (Entries{{-1, -1}, {5, 0}, {-1, -1}, {-1, -1}, {-1, -1}, {-1, -1}}));
    Choose({"Params Map", "Map All Params"});
    // The three shown parameters fill the free entries in order and pass over slot 5's: parameter
    // 1 goes to entry 0, 2 to entry 2 and 3 to entry 3.
    EXPECT_EQ(Table(), (Entries{{3, 1}, {5, 0}, {3, 2}, {3, 3}, {-1, -1}, {-1, -1}}));
    EXPECT_TRUE(Boxes().empty());
}

// The message line tells what the last entry did, and a message about assignments that no
// longer hold goes with them.
TEST_F(CMappingMenuTest, TheMessageFollowsWhatTheEntriesDid)
{
    MakeMapped();
    LoadParams(3);
    // The steps run in order on one slot and build on each other. The second needs the caption
    // with "(Knob 1)" because the first assigned it. Mapping all three parameters leaves the
    // message of the last, Param 2 on Knob 3.
    const struct {
        std::vector<std::string> entry;
        const char* message;
    } steps[] = {
        {{"Params Map", "Param 1"}, "Param 1 mapped to Knob 1"},
        {{"Params Map", "Param 1 (Knob 1)"}, "Param 1 unmapped from Knob 1"},
        {{"Params Map", "Map All Params"}, "Param 2 mapped to Knob 3"},
        {{"Params Map", "Reset All Assignments"}, "All assignments reset."},
        {{"Params Map", "Param 0"}, "Param 0 mapped to Knob 1"},
        {{"No Plug-in"}, ""},
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(step.entry.back());
        Choose(step.entry);
        EXPECT_STREQ(message->GetValue(), step.message);
    }
    EXPECT_TRUE(Boxes().empty());
}

TEST_F(CMappingMenuTest, AParameterFindingNoControlIsReportedAndLongListsAreGrouped)
{
    // With 25 parameters the list is split into groups of twenty, 0 to 19 and 20 to 24, each named
    // after its first parameter. The choice below therefore has to go through the group "Param 0
    // ...".
    MakeMapped();
    LoadParams(25);
    SetTable({{5, 0}, {5, 1}, {3, 21}});
    Choose({"Params Map", "Param 0 ...", "Param 3"});
    EXPECT_EQ(Boxes(), (std::vector<std::string>{
                           "Parameter Mapping Failed: Could not map parameter: all controls are already assigned."}));
    const std::string map = SubMenuOf(Open(), "Params Map");
    EXPECT_NE(map.find("| - | Param 0 ...{Param 0 | "), std::string::npos) << map;
    // Parameter 21 is assigned, so its group carries a tick as well. The third entry of the table
    // is control 2, hence Knob 3.
    EXPECT_NE(map.find("| Param 19} | Param 20 ...*{Param 20 | Param 21 (Knob 3)* | "), std::string::npos) << map;
}

TEST_F(CMappingMenuTest, WithoutAnIndexedSlotOrTheTableThereIsNoParamsMap)
{
    // The property's id ends in a letter, so no slot index can be read from it and the mapping
    // entries have no slot to work for.
    auto* unindexed = new Zorvik::DataModel::Objects::CCaptureCustomProperty;
    model.AddCustomProperty("dsp.input_propertyX", unindexed, nullptr, true);
    ASSERT_TRUE(Make({{"plugin_property_id", "dsp.input_propertyX"}, {"param_mapping_property_id", "map"},
                      {"mapping_parameters_ids", "knob0;knob1;knob2"}}));
    LoadParams(2);
    unindexed->SetValue(*value);
    ASSERT_NE(action->GetRunningPlugin(), nullptr);
    std::string menu = Open();
    EXPECT_EQ(menu.find("Params Map"), std::string::npos) << menu;
    // Paste with Map depends on the table being named and not on the index, so it is still listed,
    // though greyed.
    EXPECT_NE(menu.find("~Paste with Map"), std::string::npos) << menu;

    // Now the slot has its index but no table is named, and both entries go.
    ASSERT_TRUE(Make({{"mapping_parameters_ids", "knob0;knob1;knob2"}}));
    menu = Open();
    EXPECT_EQ(menu.find("Params Map"), std::string::npos) << menu;
    EXPECT_EQ(menu.find("Paste with Map"), std::string::npos) << menu;
}

// The clipboard's entries, with the project's VST 2 test plug-in, whose value the clipboard knows.
class CSlotClipboardMenuTest : public CMappingFixture {
protected:
    void LoadTestPlugin()
    {
        // A failed assertion here leaves only this helper and not the test that called it. The
        // slot then stays empty, and the caller's own checks fail.
        const auto loadedValue = LoadVst2Value(module.GetPath());
        ASSERT_NE(loadedValue, nullptr);
        slot->SetValue(*loadedValue);
    }

    CTestVst2Module module{"TestVst2"};
};

TEST_F(CSlotClipboardMenuTest, PasteWithMapIsGreyedUntilTheCopiedSlotHadAssignments)
{
    MakeMapped();
    // The three stages are an empty clipboard, a copy made before anything was mapped, and a cut
    // made after mapping. Only the last one carries assignments, so only it enables Paste with
    // Map.
    EXPECT_NE(Open().find("| ~Paste | ~Paste with Map | - |"), std::string::npos) << "nothing to paste";
    LoadTestPlugin();
    Choose({"Copy"});
    EXPECT_NE(Open().find("| Paste | ~Paste with Map | No Plug-in |"), std::string::npos);
    Choose({"Params Map", "Map All Params"});
    Choose({"Cut"});
    EXPECT_EQ(action->GetRunningPlugin(), nullptr);
    EXPECT_EQ(Table(), (Entries{{-1, -1}, {-1, -1}, {-1, -1}})) << "the slot's controls were given back";
    EXPECT_NE(Open().find("| Paste | Paste with Map | - |"), std::string::npos);

    Choose({"Paste with Map"});
    ASSERT_NE(action->GetRunningPlugin(), nullptr);
    // Cutting had emptied the table, so these entries can only come from the clipboard: parameters
    // 0 to 2 are back on the controls they had.
    EXPECT_EQ(Table(), (Entries{{3, 0}, {3, 1}, {3, 2}}));
    EXPECT_TRUE(Boxes().empty());
}

TEST_F(CSlotClipboardMenuTest, WithoutCopyAndPasteOnlyCutIsOffered)
{
    // The mapping table is still named, so it is the switch for copy and paste alone that takes
    // the entries away. The expected text has Cut directly before the separator, which leaves no
    // room for Copy or Paste.
    Make({{"enable_copy_paste", "false"}, {"param_mapping_property_id", "map"}});
    LoadTestPlugin();
    const std::string menu = Open();
    EXPECT_NE(menu.find("| Cut | - | Load VST... | Load VST3... | No Plug-in |"), std::string::npos) << menu;
}

} // namespace
