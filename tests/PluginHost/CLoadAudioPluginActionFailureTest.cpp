// A slot whose running VST 2 plug-in fails in its editor while the editor window is open: the
// window's idle calls fail it, and the slot's next look lets it go as a failed load does. The
// editor window goes first, the slot shows the plug-in as missing, keeps why for its report, and
// the plug-in is closed and told once. The slot's message line says why, and More Info gives that
// failure first, without the advice for a module that does not load. A plug-in that took its
// stored settings only in part is shown with why on the message line, and its slot keeps its
// record and mapping through a map edit, a save and a reopening.
#include "FailingVst2.h"
#include "MappingFixture.h"
#include "XmlRecords.h"

#include "Zorvik/Audio/PluginHost/CPluginEditorWindow.h"
#include "Zorvik/Audio/VSTHost/CVSTPluginPropertyValue.h"
#include "Zorvik/DataModel/Objects/CEmptyDynamicPropertyValue.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace SlotPluginFailureTests {

using PluginHostTests::CTestVst2Module;
using Zorvik::Audio::VSTHost::CVSTPluginPropertyValue;
namespace Vst2 = Platform::Vst2;

class CSlotFailureTest : public PluginHostTests::CMappingFixture {
protected:
    bool MakeWithMessage() { return Make({{"message_string_id", "message"}}); }
};

TEST_F(CSlotFailureTest, APluginFailingInItsOpenEditorLeavesTheSlotAfterItsWindow)
{
    PluginHostTests::CFailingVst2 hosted;
    CTestVst2Module& failing = hosted.module;
    ASSERT_TRUE(failing.IsOpen());
    ASSERT_TRUE(MakeWithMessage());
    {
        CVSTPluginPropertyValue held;
        ASSERT_TRUE(held.LoadPlugin(hosted.path.c_str(), 0)) << held.GetLoadError();
        slot->SetValue(held);
    }
    action->SetEditorVisible(true, false);
    ASSERT_NE(action->GetEditorWindow(), nullptr);
    ASSERT_EQ(failing.CountOpcode(Vst2::effEditOpen), 1);
    EXPECT_EQ(loaded->GetValue(), 1.0);

    hosted.FailInTheDispatcher();
    testing::internal::CaptureStderr();
    driver.AdvanceClock(600);
    driver.PumpUntilIdle();
    const std::string told = testing::internal::GetCapturedStderr();

    EXPECT_EQ(action->GetEditorWindow(), nullptr);
    EXPECT_EQ(action->GetRunningPlugin(), nullptr);
    EXPECT_EQ(loaded->GetValue(), 0.0);
    EXPECT_EQ(error->GetValue(), 1.0);
    EXPECT_STREQ(name->GetValue(), "Plug-In Missing!");
    const auto* value = static_cast<const CVSTPluginPropertyValue*>(
        slot->GetValue().GetInterface(CVSTPluginPropertyValue::ClassGUID));
    ASSERT_NE(value, nullptr);
    const std::string why = "The plug-in failed: its dispatcher (effIdle, opcode 53) threw an exception: the test "
                            "plug-in's own failure. It was unloaded from its slot.";
    EXPECT_EQ(value->GetLoadError(), why);
    EXPECT_EQ(message->GetValue(), why);
    EXPECT_EQ(failing.CountOpcode(Vst2::effClose), 1) << "closed once nothing holds it";
    const std::string line = "The hosted plug-in Failing failed: its dispatcher (effIdle, opcode 53)";
    EXPECT_NE(told.find(line), std::string::npos) << told;
    EXPECT_EQ(told.find(line), told.rfind(line)) << "told once\n" << told;

    Choose({"More Info"});
    EXPECT_EQ(Boxes(), std::vector<std::string>{"Error Running Test Plug: " + why + "\n\nThe plug-in:\n" + hosted.path
                                                + "\n\nThe slot keeps it with its settings until you choose \"No "
                                                  "Plug-in\"."});
    // Another plug-in in the slot: the reason no longer holds.
    Load("Reverb");
    EXPECT_STREQ(message->GetValue(), "");
}

TEST_F(CSlotFailureTest, APluginThatTookItsStoredSettingsInPartIsShownWithWhyAndKeptThroughASaveAndAReopening)
{
    Zorvik::Tests::TempFolder folder;
    std::string record;
    {
        CTestVst2Module before(CTestVst2Module::CCopyOf{"TestVst2", folder.PathOf("Before.so")});
        CVSTPluginPropertyValue written;
        ASSERT_TRUE(written.LoadPlugin(before.GetPath(), 0)) << written.GetLoadError();
        record = PluginHostTests::TextOf(written);
        record.replace(record.find("Before"), 6, "After");
    }
    CTestVst2Module after(CTestVst2Module::CCopyOf{"TestVst2Chunks", folder.PathOf("After.so")});
    ASSERT_TRUE(model.AddStateObject("dsp.input_property3", nullptr, false));
    ASSERT_TRUE(model.AddStateObject("map", nullptr, false));
    MakeMapped();
    {
        CVSTPluginPropertyValue partial;
        testing::internal::CaptureStderr();
        ASSERT_TRUE(PluginHostTests::ReadText(partial, record));
        testing::internal::GetCapturedStderr();
        slot->SetValue(partial);
    }
    EXPECT_EQ(loaded->GetValue(), 1.0);
    EXPECT_NE(std::string(message->GetValue()).find("The plug-in now saves its settings as a whole"), std::string::npos)
        << message->GetValue();

    ASSERT_TRUE(action->AssignParameterAndStore(2));
    EXPECT_EQ(Table(), (Entries{{3, 2}}));
    EXPECT_EQ(std::string(message->GetValue()).find("The plug-in now saves"), std::string::npos)
        << "the map edit's message replaced it";
    const std::string saved = PluginHostTests::TextOf(model);

    // Reopened: the slot empty first, as a new instance's is.
    slot->SetValue(Zorvik::DataModel::Objects::CEmptyDynamicPropertyValue());
    SetTable({});
    ASSERT_EQ(action->GetRunningPlugin(), nullptr);
    ASSERT_TRUE(PluginHostTests::ReadText(model, saved)) << saved;
    EXPECT_NE(action->GetRunningPlugin(), nullptr) << saved;
    EXPECT_EQ(Table(), (Entries{{3, 2}}));
    const auto* value = static_cast<const CVSTPluginPropertyValue*>(
        slot->GetValue().GetInterface(CVSTPluginPropertyValue::ClassGUID));
    ASSERT_NE(value, nullptr);
    EXPECT_EQ(value->GetModulePath(), after.GetPath());
    EXPECT_EQ(value->GetPartialState(), "") << "it saved its own settings, whole";
}

} // namespace SlotPluginFailureTests
