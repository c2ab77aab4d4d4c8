/*
 * Copies a plug-in slot to the clipboard and pastes it back, with or without its parameter
 * assignments, into the same slot and into another instance. The plug-in, its custom name and the
 * list of assigned parameters are separate clipboard formats, so a test can leave one out or put a
 * foreign object in its place. The checks compare the assignment table, whose entries pair a slot
 * with a parameter, before and after a paste. Pasting with the map depends on a plug-in being
 * there; a list alone changes nothing.
 */
#include "Math/MathStreams.h"
#include "MappingFixture.h"
#include "SlotInstance.h"
#include "TestVst2Module.h"

#include "Zorvik/Serialization/CObjectClipboard.h"
#include "Zorvik/Serialization/IWriteDataStream.h"
#include "Zorvik/System/CClipboard.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

using namespace PluginHostTests;
using Zorvik::DataModel::Objects::IDynamicPropertyValue;

namespace {

// A "PluginParamsMap" list as another program may put it on the clipboard.
struct CForeignList : Zorvik::Serialization::ISerialize {
    // The count is given apart from the items, so a list can claim more than it holds.
    CForeignList(int count, std::vector<int> items) : count(count), items(std::move(items)) {}
    bool SerializeTo(Zorvik::Serialization::IWriteDataStream& stream) const override
    {
        stream.WriteInt32("itemCount", count);
        // Writes just the items that exist, named item0, item1 and so on. A reader that went by
        // itemCount alone would ask for names that are not there.
        for (std::size_t i = 0; i < items.size(); ++i)
            stream.WriteInt32(("item" + std::to_string(i)).c_str(), items[i]);
        return true;
    }
    int count;
    std::vector<int> items;
};

// The mapped slot holding the project's VST 2 test plug-in (four parameters).
class CSlotClipboardTest : public CMappingFixture {
protected:
    CSlotClipboardTest()
    {
        MakeMapped();
        LoadTestPlugin();
    }

    // A function of its own because fatal checks need a void function and cannot stand in a
    // constructor.
    void LoadTestPlugin()
    {
        std::unique_ptr<IDynamicPropertyValue> loadedValue = LoadVst2Value(module.GetPath());
        ASSERT_NE(loadedValue, nullptr);
        slot->SetValue(*loadedValue);
        ASSERT_NE(action->GetRunningPlugin(), nullptr);
    }
    Zorvik::Audio::Plugin::IAudioProcessor& Processor() { return action->GetRunningPlugin()->GetAudioProcessor(); }
    bool HasNameOnClipboard()
    {
        // The name is looked up by its clipboard format, built from the type name and the GUID;
        // both must be those the copy used.
        Zorvik::Core::CCharString format;
        Zorvik::Serialization::CObjectClipboard::BuildFormatName("PluginName", "{A4DF3AE3-ED5B-4804-9290-FDBC9350A708}",
                                                                 format);
        return Zorvik::System::GetClipboard()->IsFormatAvailable(format.GetString());
    }

    CTestVst2Module module{"TestVst2"};
};

TEST_F(CSlotClipboardTest, ASlotWithoutAssignmentsOrNameIsCopiedWithoutThem)
{
    ASSERT_TRUE(action->CopySlot());
    EXPECT_TRUE(action->HasPluginOnClipboard());
    EXPECT_FALSE(action->HasMappingOnClipboard()) << "\"Paste with Map\" stays greyed";
    EXPECT_FALSE(HasNameOnClipboard());

    custom->SetValue("Lead");
    ASSERT_TRUE(action->AssignParameterAndStore(2));
    ASSERT_TRUE(action->CopySlot());
    EXPECT_TRUE(action->HasMappingOnClipboard());
    EXPECT_TRUE(HasNameOnClipboard());
}

TEST_F(CSlotClipboardTest, PastingClearsTheSlotsAssignmentsAndTakesTheCopiedName)
{
    // Copied before a name or an assignment exists, so the paste has neither to bring.
    ASSERT_TRUE(action->CopySlot());
    custom->SetValue("Lead");
    // The slot comes first in each pair, the parameter second, and the slot under test is 3. The
    // paste turns the first and third entries into -1, -1 and leaves slot 5's entry at its
    // position, so the table is not closed up.
    SetTable({{3, 0}, {5, 1}, {3, 1}});
    ASSERT_TRUE(action->PasteSlot());
    EXPECT_EQ(Table(), (Entries{{-1, -1}, {5, 1}, {-1, -1}}));
    EXPECT_STREQ(custom->GetValue(), "") << "the clipboard has no name";
    EXPECT_EQ(loaded->GetValue(), 1.0);
    EXPECT_STREQ(name->GetValue(), "Test Plug");

    custom->SetValue("Lead");
    ASSERT_TRUE(action->CopySlot());
    custom->SetValue("Other");
    ASSERT_TRUE(action->PasteSlot());
    EXPECT_STREQ(custom->GetValue(), "Lead");
    EXPECT_STREQ(name->GetValue(), "Lead");
}

TEST_F(CSlotClipboardTest, CopiedHereAndPastedWithMapInAnotherInstanceTheSlotIsTheSame)
{
    Processor().SetParamValue(1, 0.25);
    Processor().SetParamValue(3, 0.75);
    custom->SetValue("Lead");
    // Assigned out of numeric order, so 5:3 before 5:1 at the end shows that the order of
    // assignment survives.
    ASSERT_TRUE(action->AssignParameterAndStore(3));
    ASSERT_TRUE(action->AssignParameterAndStore(1));
    ASSERT_TRUE(action->CopySlot());

    // The other instance uses slot 5: the copied list holds parameters without a slot, and they
    // take the number of the slot they are pasted into.
    CSlotInstance other(5);
    other.action->PasteSlotWithMap();
    ASSERT_NE(other.action->GetRunningPlugin(), nullptr);
    EXPECT_NE(other.action->GetRunningPlugin(), action->GetRunningPlugin()) << "a plug-in of its own";
    const std::string state = Zorvik::Math::Testing::ToXml(slot->GetValue());
    // Without this check, two states that both lacked the changed value would compare equal below.
    EXPECT_NE(state.find("p1=\"0.25\""), std::string::npos) << state;
    EXPECT_EQ(Zorvik::Math::Testing::ToXml(other.slot->GetValue()), state);
    EXPECT_STREQ(other.custom->GetValue(), "Lead");
    EXPECT_EQ(other.Entries(), (std::vector<std::string>{"5:3", "5:1"}));
}

TEST_F(CSlotClipboardTest, AForeignListIsReadOnlyAsFarAsTheControlsGoWithoutNegativeIndexes)
{
    ASSERT_TRUE(action->CopySlot());
    Zorvik::Serialization::CObjectClipboard clipboard(Zorvik::System::GetClipboard());
    // The table has three controls, so three items are read: -5 is dropped, 2 and 0 are assigned,
    // and 1 and 3 are not reached.
    CForeignList list{2000000000, {-5, 2, 0, 1, 3}};
    // Puts the list beside the plug-in that CopySlot left on the clipboard, which the paste still
    // needs.
    ASSERT_TRUE(clipboard.CopyObject(list, nullptr, "PluginParamsMap"));
    action->PasteSlotWithMap();
    EXPECT_EQ(Table(), (Entries{{3, 2}, {3, 0}}));
    EXPECT_TRUE(Boxes().empty());
}

TEST_F(CSlotClipboardTest, PasteWithMapKeepsWhatFitsAndSaysTheRestDidNot)
{
    ASSERT_TRUE(action->AssignParameterAndStore(0));
    ASSERT_TRUE(action->AssignParameterAndStore(1));
    ASSERT_TRUE(action->CopySlot());
    // Slot 5 takes two of the three controls. Parameter 0 gets the last one, and parameter 1 finds
    // none left, which brings up the message.
    SetTable({{5, 0}, {5, 1}});
    action->PasteSlotWithMap();
    EXPECT_EQ(Table(), (Entries{{5, 0}, {5, 1}, {3, 0}}));
    EXPECT_EQ(Boxes(), (std::vector<std::string>{"Incomplete Parameter Mapping: Could not map all parameters: all "
                                                 "controls are already assigned."}));
}

TEST_F(CSlotClipboardTest, AssignmentsWithoutASlotOnTheClipboardChangeNothing)
{
    ASSERT_TRUE(action->AssignParameterAndStore(0));
    Zorvik::Serialization::CObjectClipboard clipboard(Zorvik::System::GetClipboard());
    // Copying an object adds to what the clipboard holds, so a plug-in left by an earlier copy has
    // to go first.
    clipboard.Clear();
    CForeignList list(1, {0});
    ASSERT_TRUE(clipboard.CopyObject(list, nullptr, "PluginParamsMap"));
    EXPECT_FALSE(action->HasPluginOnClipboard());
    EXPECT_TRUE(action->HasMappingOnClipboard());
    // The refusal has to come before the slot's assignments are cleared, or the entry {3, 0} would
    // be lost.
    EXPECT_FALSE(action->PasteSlot());
    action->PasteSlotWithMap();
    EXPECT_EQ(Table(), (Entries{{3, 0}})) << "parameter 0 is not unassigned by a paste that took nothing";
}

} // namespace
