// A slot whose running VST 2 plug-in fails in its editor while the editor window is open: the
// window's idle calls fail it, and the slot's next look lets it go as a failed load does. The
// editor window goes first, the slot shows the plug-in as missing, keeps why for its report, and
// the plug-in is closed and told once.
#include "FailingVst2.h"
#include "SlotWindowFixture.h"

#include "Zorvik/Audio/PluginHost/CPluginEditorWindow.h"
#include "Zorvik/Audio/VSTHost/CVSTPluginPropertyValue.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace SlotPluginFailureTests {

using PluginHostTests::CTestVst2Module;
using Zorvik::Audio::VSTHost::CVSTPluginPropertyValue;
namespace Vst2 = Platform::Vst2;

class CSlotFailureTest : public PluginHostTests::CSlotWindowFixture {};

TEST_F(CSlotFailureTest, APluginFailingInItsOpenEditorLeavesTheSlotAfterItsWindow)
{
    PluginHostTests::CFailingVst2 hosted;
    CTestVst2Module& failing = hosted.module;
    ASSERT_TRUE(failing.IsOpen());
    ASSERT_TRUE(Make());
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
    EXPECT_EQ(value->GetLoadError(), "The plug-in failed: its dispatcher (effIdle, opcode 53) threw an exception: the "
                                     "test plug-in's own failure. It was unloaded from its slot.");
    EXPECT_EQ(failing.CountOpcode(Vst2::effClose), 1) << "closed once nothing holds it";
    const std::string line = "The hosted plug-in Failing failed: its dispatcher (effIdle, opcode 53)";
    EXPECT_NE(told.find(line), std::string::npos) << told;
    EXPECT_EQ(told.find(line), told.rfind(line)) << "told once\n" << told;
}

} // namespace SlotPluginFailureTests
