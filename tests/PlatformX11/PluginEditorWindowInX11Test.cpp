// A hosted plug-in's editor in a window of its own on a real display: a top-level X window
// transient for the host's, with the plug-in's window inside it. The plug-in's drawing is played
// by the test, in the window id the plug-in was given, on a connection of its own.
#include <gtest/gtest.h>

#include "EditorPane.h"
#include "HostedEditorPane.h"
#include "PluginHost/TestVst2Module.h"
#include "X11PropertyItems.h"
#include "X11TestHost.h"

#include "Zorvik/Audio/DSP/CFilterProductInfo.h"
#include "Zorvik/Audio/Plugin/IPluginEditor.h"
#include "Zorvik/Audio/PluginHost/CPluginEditorWindow.h"


#include <X11/Xatom.h>

#include <algorithm>
#include <cstdint>
#include <memory>

namespace {

using X11Tests::FindFocus;
using X11Tests::PumpUntil;

constexpr std::uint32_t kGreen = 0x00FF00;

// The test plug-in, with an editor of 160 x 90, loaded beside a host's window holding a pane.
class PluginEditorWindowInX11 : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(hosted.IsCreated()) << "runs under a display server (xvfb-run)";
        ASSERT_TRUE(module.IsOpen());
        module.Config().hasEditor = 1;
        module.Config().editorWidthBefore = module.Config().editorWidthAfter = 160;
        module.Config().editorHeightBefore = module.Config().editorHeightAfter = 90;
        plugin = module.Load();
        ASSERT_NE(plugin, nullptr);
        ASSERT_NE(plugin->GetEditor(), nullptr);
    }

    X11Tests::CHostedEditorPane hosted{400, 300};
    PluginHostTests::CTestVst2Module module{"TestVst2"};
    std::unique_ptr<Zorvik::Audio::VSTHost::CVSTPluginAdapter> plugin;
};

TEST_F(PluginEditorWindowInX11, TheTestPluginsEditorShowsInAWindowTransientForTheHosts)
{
    Zorvik::Audio::PluginHost::CPluginEditorWindow window(&hosted.GetPane());
    window.SetTitlePrefix("FX 1: ");
    window.OpenEditor(plugin->GetEditor(), &plugin->GetProductInfo(), &hosted.GetPane());
    ASSERT_TRUE(window.IsCreated());
    window.Show(true);
    const auto given = static_cast<Window>(module.Log().editorWindowId);
    ASSERT_NE(given, None) << "the plug-in got an X window to open into";

    X11Tests::CX11TestHost& host = hosted.GetHost();
    Display* display = host.GetDisplay();
    const Window drawn = XCreateSimpleWindow(display, given, 0, 0, 160, 90, 0, 0, kGreen);
    XMapWindow(display, drawn);
    XSync(display, False);

    Window frame = None;
    EXPECT_TRUE(PumpUntil([&] {
        frame = host.FindShownTopLevelWindow([&](Window candidate) {
            Window owner = None;
            return XGetTransientForHint(display, candidate, &owner) != 0 && owner == host.GetWindow();
        });
        return frame != None && host.GetPixel(frame, 80, 45) == kGreen;
    })) << "the plug-in's colour shows in a window transient for the host's";
    // Always on top, as the window manager keeps it.
    const Atom state = XInternAtom(display, "_NET_WM_STATE", False);
    const Atom above = XInternAtom(display, "_NET_WM_STATE_ABOVE", False);
    const auto isAbove = [&] {
        const std::vector<long> states = X11Tests::ReadPropertyItems(display, frame, state, XA_ATOM);
        return std::find(states.begin(), states.end(), static_cast<long>(above)) != states.end();
    };
    EXPECT_FALSE(isAbove());
    window.MakeTopMost();
    EXPECT_TRUE(PumpUntil(isAbove)) << "_NET_WM_STATE_ABOVE";

    window.SetEditor(nullptr, nullptr, nullptr);
    EXPECT_EQ(module.CountOpcode(Platform::Vst2::effEditClose), 1);
}

// Shown, the plug-in's window takes the keyboard for the user who asked for it. It stands beside
// the host's window, no box the host waits on: once the host's window has the keyboard again (the
// user clicked its frame, which only the window manager sees), it stays there.
TEST_F(PluginEditorWindowInX11, TheKeyboardStaysOnTheHostsWindowOnceItGoesBackThere)
{
    X11Tests::CX11TestHost& host = hosted.GetHost();
    Display* display = host.GetDisplay();
    host.HoldKeyboardFocus();

    Zorvik::Audio::PluginHost::CPluginEditorWindow window(&hosted.GetPane());
    window.OpenEditor(plugin->GetEditor(), &plugin->GetProductInfo(), &hosted.GetPane());
    ASSERT_TRUE(window.IsCreated());
    window.Show(true);
    ASSERT_TRUE(PumpUntil([&] {
        const Window frame = FindFocus(display);
        return frame != host.GetWindow() && host.IsShown(frame);
    })) << "the plug-in's window takes the keyboard as it shows";

    for (int given = 0; given < 4; ++given) {
        SCOPED_TRACE("given back " + std::to_string(given + 1));
        host.HoldKeyboardFocus();
        int rounds = 0;
        PumpUntil([&] { return rounds++ >= 10; });
        EXPECT_EQ(FindFocus(display), host.GetWindow()) << "the keyboard stays on the host's window";
    }
    window.SetEditor(nullptr, nullptr, nullptr);
}

} // namespace

