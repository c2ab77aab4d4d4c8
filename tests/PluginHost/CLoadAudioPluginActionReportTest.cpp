/*
 * Exercises the message boxes of a plug-in slot: the report for a plug-in that did not load, and
 * the notice after a save that went without the plug-in's state. Each test acts through the
 * fixture's slot and action, then compares the complete text of the boxes that TakeBoxes collects.
 * A load report comes from a direct call, while the save notice appears once the driver's clock
 * moves on.
 */
#include "SlotDialogsFixture.h"
#include "TestVst2Module.h"

#include "Zorvik/Audio/VST3Host/CVST3PluginPropertyValue.h"
#include "Zorvik/Audio/VSTHost/CVSTPluginPropertyValue.h"
#include "Zorvik/Serialization/CMemDataObject.h"

#include <gtest/gtest.h>

using namespace PluginHostTests;

namespace {

using CSlotReportTest = CSlotDialogsFixture;

// Compared after masking a box's type with 0xF0, so the bits that choose the buttons play no part.
constexpr Platform::UINT kInformationIcon = 0x40;

TEST_F(CSlotReportTest, AMissingPluginIsReportedWithWhatToCheckAndWhyItDidNotLoad)
{
    // Both loads fail on purpose; the values still carry the name, path and error text that the
    // reports quote. They must outlive the cases, which hold references to them.
    Zorvik::Audio::VSTHost::CVSTPluginPropertyValue vst;
    EXPECT_FALSE(vst.LoadPlugin("/nowhere/Effect.so", 0));
    Zorvik::Audio::VST3Host::CVST3PluginPropertyValue vst3;
    EXPECT_FALSE(vst3.LoadPlugin("/nowhere/Synth.vst3", Steinberg::FUID()));
    const struct {
        const Zorvik::DataModel::Objects::IDynamicPropertyValue& value;
        const char* box;
    } cases[] = {
        {vst, "Error Loading Effect: Could not load the following plug-in:\n/nowhere/Effect.so\n\nPlease check that "
              "your VST plug-in is properly installed and 64-bit compatible.\n\nYou may also want to verify your vst "
              "plug-ins directory in the preferences.\n\nNo such file or directory"},
        {vst3, "Error Loading Synth: Could not load the following plug-in:\nSynth\n\nPlease check that your plug-in "
               "is properly installed and 64-bit compatible.\n\nNo such file or directory: /nowhere/Synth.vst3"},
    };
    for (const auto& c : cases) {
        slot->SetValue(c.value);
        action->ShowEditorOrReport(true, true);
        EXPECT_EQ(TakeBoxes(), std::vector<std::string>{c.box});
        EXPECT_EQ(driver.GetMessageBoxes().GetShown().back().type & 0xF0, kInformationIcon);
        EXPECT_EQ(action->GetEditorWindow(), nullptr);
        EXPECT_EQ(show->GetValue(), 0.0) << "no editor shows";
    }
}

TEST_F(CSlotReportTest, NothingIsReportedForARunningPluginOrAnEmptySlot)
{
    // The slot is still empty at this call. A box shown here would turn up in the TakeBoxes check
    // below, which covers both steps.
    action->ShowLoadErrorReport();
    Load("Reverb");
    action->ShowEditorOrReport(true, true);
    EXPECT_TRUE(TakeBoxes().empty());
    EXPECT_NE(action->GetEditorWindow(), nullptr);
}

// The host saves on its own thread, which a box must not hold: the slot tells the user at its
// next look, once per save that went without the plug-in's state.
TEST_F(CSlotReportTest, ASaveWithoutTheRunningPluginsStateIsToldOnce)
{
    CTestVst2Module module("TestVst2Chunks");
    Zorvik::Audio::VSTHost::CVSTPluginPropertyValue vst;
    ASSERT_TRUE(vst.LoadPlugin(module.GetPath(), 0)) << vst.GetLoadError();
    slot->SetValue(vst);
    // Lets a second of driver time pass and handles what fell due, so the boxes returned are those
    // the slot raised by itself.
    const auto look = [this] {
        driver.AdvanceClock(1000);
        driver.PumpUntilIdle();
        return TakeBoxes();
    };
    Zorvik::Serialization::CMemDataObject record;
    EXPECT_TRUE(slot->GetValue().SerializeTo(record));
    EXPECT_TRUE(look().empty());

    // The LL suffix matters: shifting a 32-bit int by 40 is undefined, whereas this gives
    // 1,099,511,627,776, a size the save refuses.
    module.Config().chunkSize = 1LL << 40;
    EXPECT_FALSE(slot->GetValue().SerializeTo(record));
    EXPECT_EQ(look(), std::vector<std::string>{
                          "Error Saving Test Plug: Could not save the state of the following plug-in:\nTest Plug\n\n"
                          "What was saved meanwhile holds the plug-in without its settings.\n\nThe plug-in's state is "
                          "larger than a session can hold."});
    // A failed save carries another icon than the load reports above.
    EXPECT_NE(driver.GetMessageBoxes().GetShown().back().type & 0xF0, kInformationIcon);
    EXPECT_TRUE(look().empty());
}

} // namespace
