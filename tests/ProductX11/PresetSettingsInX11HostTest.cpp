// The product's module in a host that calls it as Linux hosts do: the settings dialog opened
// from the editor's main menu is worked with the display's pointer and keyboard.
#include <gtest/gtest.h>

#include "EditorMenusInX11Host.h"
#include "PlatformX11/X11TestHost.h"
#include "VSTPlugin/VstTestHost.h"

#include <X11/Xutil.h>
#include <X11/keysym.h>

#include <cstdint>
#include <string>
#include <thread>
#include <vector>

namespace {

namespace Vst2 = Platform::Vst2;
using ProductX11Tests::ChooseEditorMenuEntry;
using ProductX11Tests::IsOwnedByTheHostsWindow;
using X11Tests::CX11TestHost;
using X11Tests::IdleUntil;

// Where the example's dialog shows what the test works, in the dialog's window: the two tabs,
// "Use global setting", the first parameter's ("Bypass") channel and "Ok".
constexpr int kInputTabX = 52, kOutputTabX = 150, kTabY = 17;
constexpr int kUseGlobalX = 30, kUseGlobalY = 42;
constexpr int kFirstChannelX = 216, kFirstChannelY = 158;
constexpr int kOkX = 594, kOkY = 561;
// The first input setting in the instance's chunk, with channel 5.
constexpr const char* kFirstChannelFive = "<setting0 channel=\"5\"";

// "Preset Settings..." of the main menu opens a window that the host's window owns; a click on a tab shows
// its page; a channel typed into the first row, with "Use global setting" unticked, is the
// instance's own setting once "Ok" closes the dialog, and travels in its chunk.
TEST(PresetSettingsInX11Host, AChannelTypedIntoTheFirstRowReachesTheInstanceAtOk)
{
    ZorvikTest::CVstTestHost plugin;
    ASSERT_TRUE(plugin.Load(ZORVIK_PRODUCT_MODULE));
    ASSERT_TRUE(plugin.Instantiate());
    plugin.Dispatch(Vst2::effOpen);
    ASSERT_EQ(plugin.GetChunk().find(kFirstChannelFive), std::string::npos);
    std::thread editorThread([&] {
        CX11TestHost host(400, 300);
        ASSERT_NE(host.GetDisplay(), nullptr);
        ASSERT_EQ(plugin.Dispatch(Vst2::effEditOpen, 0, 0, host.GetWindowId()), 1);
        auto idle = [&] { plugin.Dispatch(Vst2::effEditIdle); };
        Display* display = host.GetDisplay();
        ASSERT_TRUE(IdleUntil([&] { return host.IsShown(host.GetEditorWindow()); }, idle));
        // A right click opens the main menu. From no entry, Up reaches "About", then "Global
        // Settings...", then "Preset Settings...".
        const std::string title = "Zorvik Gain Current Preset Settings";
        const Window dialog = ChooseEditorMenuEntry(host, idle, 20, 130, 3, 3, title);
        ASSERT_NE(dialog, None);
        EXPECT_TRUE(IsOwnedByTheHostsWindow(host, dialog));
        auto isDialog = [&host, &title](Window window) { return host.GetTitle(window) == title; };

        auto clickAt = [&](int inDialogX, int inDialogY) { host.ClickIn(dialog, inDialogX, inDialogY); };
        XWindowAttributes attributes;
        ASSERT_NE(XGetWindowAttributes(display, dialog, &attributes), 0);
        auto shown = [&] { return host.GetPixels(dialog, attributes.width, attributes.height); };
        auto settled = [&] { return X11Tests::SettledPicture(host, dialog, idle); };
        // The dialog opens on "Control Input": the example shows no skin choice, so no "General".
        const std::vector<std::uint32_t> inputPage = settled();
        ASSERT_FALSE(inputPage.empty());
        clickAt(kOutputTabX, kTabY);
        EXPECT_TRUE(IdleUntil([&] { return shown() != inputPage; }, idle)) << "\"Control Output\" shown";
        clickAt(kInputTabX, kTabY);
        EXPECT_TRUE(IdleUntil([&] { return shown() == inputPage; }, idle)) << "\"Control Input\" shown again";
        settled();

        // The example's instance takes the global settings at first: the rows are greyed.
        auto ticked = [&] { return host.GetPixel(dialog, kUseGlobalX, kUseGlobalY) != 0xFFFFFFu; };
        ASSERT_TRUE(ticked());
        clickAt(kUseGlobalX, kUseGlobalY);
        ASSERT_TRUE(IdleUntil([&] { return !ticked(); }, idle)) << "\"Use global setting\" unticked";
        const std::vector<std::uint32_t> enabled = settled();
        clickAt(kFirstChannelX, kFirstChannelY);
        settled();
        for (int character = 0; character < 4; ++character) {
            host.TypeKey(XK_End);
            host.TypeKey(XK_BackSpace);
        }
        host.TypeKey(XK_5);
        host.TypeKey(XK_Return);
        ASSERT_TRUE(IdleUntil([&] { return shown() != enabled; }, idle)) << "the channel shown";
        settled();
        clickAt(kOkX, kOkY);
        EXPECT_TRUE(IdleUntil([&] { return host.FindShownTopLevelWindow(isDialog) == None; }, idle));
        // The editor's thread applies the settings once the dialog's window has gone, before it
        // takes the close.
        plugin.Dispatch(Vst2::effEditClose);
        idle();
    });
    editorThread.join();
    const std::string chunk = plugin.GetChunk();
    EXPECT_NE(chunk.find("MIDIInputDefault=\"0\""), std::string::npos) << chunk;
    EXPECT_NE(chunk.find(kFirstChannelFive), std::string::npos) << chunk;
    plugin.Unload();
}

} // namespace
