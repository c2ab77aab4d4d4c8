#include "EditorFixture.h"
#include "PluginHost/FakeAudioPlugin.h"

#include "Zorvik/Audio/Plugin/Editor/CHostedPluginSkinGUI.h"
#include "Zorvik/DataModel/AppEngine/IConstAppObjectsDictionary.h"

#include <gtest/gtest.h>

namespace ZorvikTest {
namespace {

using Zorvik::Audio::Plugin::CHostedPluginSkinGUI;
using Zorvik::Core::C2DSize;

// A hosted plug-in without an editor of its own, shown by a skin that copies its first
// parameter into one of its own.
TEST_F(CEditorFixture, AHostedPluginWithoutEditorShowsTheGenericSkinOverItsParameters)
{
    PluginHostTests::CFakeAudioPlugin plugin("Kars", Zorvik::Audio::DSP::CProcessInfo());
    auto& first = plugin.GetFakeProcessor().params.Add();
    const std::string skin = Write("generic.xml", "<SKIN><PARAM id=\"copy\" min=\"0\" max=\"1\"/>"
                                                  "<PARAM_LINK from=\"dsp.input0\" to=\"copy\"/>"
                                                  "<WIDGET width=\"150\" height=\"90\"/></SKIN>");
    CHostedPluginSkinGUI::CFactory factory;
    std::unique_ptr<Zorvik::Audio::PluginHost::IGenericEditor> generic(factory.CreateGenericEditor(plugin, skin.c_str()));
    ASSERT_NE(generic, nullptr);
    ASSERT_TRUE(generic->GetEditor().Open(host));
    EXPECT_EQ(generic->GetEditor().GetSize(), C2DSize(150, 90));
    EXPECT_TRUE(driver.GetMessageBoxes().GetShown().empty());

    auto& gui = dynamic_cast<CHostedPluginSkinGUI&>(*generic);
    auto* copy = gui.GetSkinGUI().GetSkinWindow().GetSkinData().GetSkinModel().GetObjects()->GetParam("copy", false);
    ASSERT_NE(copy, nullptr);
    // The plug-in tells nobody: the skin reads it at its next tick.
    first.SetValue(0.25);
    for (int tick = 0; tick < 3; ++tick) {
        driver.AdvanceClock(50);
        driver.PumpUntilIdle();
    }
    EXPECT_DOUBLE_EQ(copy->GetValue(), 0.25);
    generic->GetEditor().Close();
}

} // namespace
} // namespace ZorvikTest
