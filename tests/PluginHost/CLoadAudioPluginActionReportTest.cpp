#include "SlotDialogsFixture.h"

#include "Zorvik/Audio/VST3Host/CVST3PluginPropertyValue.h"
#include "Zorvik/Audio/VSTHost/CVSTPluginPropertyValue.h"

#include <gtest/gtest.h>

using namespace PluginHostTests;

namespace {

using CSlotReportTest = CSlotDialogsFixture;

constexpr Platform::UINT kInformationIcon = 0x40;

TEST_F(CSlotReportTest, AMissingPluginIsReportedWithWhatToCheckAndWhyItDidNotLoad)
{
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
    action->ShowLoadErrorReport();
    Load("Reverb");
    action->ShowEditorOrReport(true, true);
    EXPECT_TRUE(TakeBoxes().empty());
    EXPECT_NE(action->GetEditorWindow(), nullptr);
}

} // namespace
