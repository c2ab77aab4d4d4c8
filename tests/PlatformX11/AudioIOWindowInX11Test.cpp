// gtest before Xlib, whose macros (None, Success) would rename its names.
#include <gtest/gtest.h>

#include "HostedEditorPane.h"

#include "GUI/DialogDriving.h"
#include "PluginHost/FakeAudioPlugin.h"

#include "Zorvik/Audio/PluginHost/CAudioPluginIOWindow.h"

namespace {

using X11Tests::CHostedEditorPane;
using X11Tests::CX11TestHost;
using X11Tests::PumpUntil;

// The slot's audio I/O window over the host's editor: a window of its own that the window
// manager keeps with the host's, run modally until the user clicks "Cancel".
TEST(AudioIOWindowInX11, TheWindowIsTransientForTheHostsAndClosesAtCancel)
{
    CHostedEditorPane editor(400, 300);
    ASSERT_TRUE(editor.IsCreated()) << "runs under a display server (xvfb-run)";
    CX11TestHost& host = editor.GetHost();
    PluginHostTests::CFakeAudioProcessor processor(Zorvik::Audio::DSP::CProcessInfo(2, 2));
    Zorvik::Audio::DSP::CProcessorIOMap map;
    Zorvik::Audio::PluginHost::CAudioPluginIOWindow window(map, processor, 2, 2);
    window.SetTitle("Reverb Audio I/O");
    Window shown = None;
    ZorvikTest::CModalScript script([&] {
        const auto isTransientForHost = [&](Window candidate) {
            Window owner = None;
            return XGetTransientForHint(host.GetDisplay(), candidate, &owner) != 0 && owner == host.GetWindow();
        };
        ASSERT_TRUE(PumpUntil([&] { return (shown = host.FindShownTopLevelWindow(isTransientForHost)) != None; }));
        const Zorvik::Core::C2DPoint cancel = window.GetCancelButton().GetScreenPosition();
        host.Click(cancel.x + 10, cancel.y + 10);
        EXPECT_TRUE(PumpUntil([&] { return !window.IsCreated(); })) << "\"Cancel\" closes the window";
    });
    EXPECT_FALSE(window.ShowModal(&editor.GetPane()));
    EXPECT_NE(shown, None) << "a shown window transient for the host's";
}

} // namespace
