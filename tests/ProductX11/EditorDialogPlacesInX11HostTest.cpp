// The product's module in a host whose top-level window a window manager has framed, as in a
// desktop session: the editor's dialogs open where the user looks, each transient for the host's
// top-level client window.
#include <gtest/gtest.h>

#include "EditorMenusInX11Host.h"
#include "PlatformX11/WindowManagerStandIn.h"
#include "PlatformX11/X11TestHost.h"
#include "ProductEditor/GainEditorLayout.h"
#include "VSTPlugin/VstTestHost.h"

#include <X11/Xatom.h>
#include <X11/Xutil.h>
#include <X11/keysym.h>

#include <functional>
#include <string>
#include <thread>

namespace {

namespace Vst2 = Platform::Vst2;
using ProductX11Tests::ChooseEditorMenuEntry;
using X11Tests::CRootRectangle;
using X11Tests::CX11TestHost;
using X11Tests::IdleUntil;
using X11Tests::ReadPositionHint;
using X11Tests::ReadTransientFor;

// The frame's place, and where it puts the host's window.
constexpr int kFrameX = 300, kFrameY = 200, kBorder = X11Tests::kFrameBorder, kTitleBar = X11Tests::kFrameTitleBar;

// The About box and the settings dialog open centred over the editor, the fine-edit dialog at
// the value it edits; all on screen, transient for the host's client window (not the frame),
// and asking the window manager for the place they show at.
TEST(EditorDialogPlacesInX11Host, DialogsOpenOverTheEditorTransientForTheHostsClientWindow)
{
    ZorvikTest::CVstTestHost plugin;
    ASSERT_TRUE(plugin.Load(ZORVIK_PRODUCT_MODULE));
    ASSERT_TRUE(plugin.Instantiate());
    plugin.Dispatch(Vst2::effOpen);
    std::thread editorThread([&] {
        CX11TestHost host(GainEditorLayout::kWidth, GainEditorLayout::kHeight);
        ASSERT_NE(host.GetDisplay(), nullptr);
        Display* display = host.GetDisplay();
        const Window frame = X11Tests::FrameAsAManagerWould(display, host.GetWindow(), kFrameX, kFrameY,
                                                            GainEditorLayout::kWidth, GainEditorLayout::kHeight);
        ASSERT_EQ(plugin.Dispatch(Vst2::effEditOpen, 0, 0, host.GetWindowId()), 1);
        auto idle = [&] { plugin.Dispatch(Vst2::effEditIdle); };
        ASSERT_TRUE(IdleUntil([&] { return host.IsShown(host.GetEditorWindow()); }, idle));
        const CRootRectangle editor = X11Tests::ReadRootRectangle(display, host.GetEditorWindow());
        ASSERT_EQ(editor.x, kFrameX + kBorder);
        const int screenWidth = DisplayWidth(display, DefaultScreen(display));
        const int screenHeight = DisplayHeight(display, DefaultScreen(display));

        // Where it shows and what it asks for; a popup (override-redirect) asks nothing.
        auto check = [&](Window dialog) -> CRootRectangle {
            EXPECT_NE(dialog, None);
            const CRootRectangle shown = X11Tests::ReadRootRectangle(display, dialog);
            EXPECT_EQ(ReadTransientFor(display, dialog), host.GetWindow());
            EXPECT_TRUE(shown.x >= 0 && shown.y >= 0 && shown.x + shown.width <= screenWidth
                        && shown.y + shown.height <= screenHeight);
            XWindowAttributes attributes;
            EXPECT_NE(XGetWindowAttributes(display, dialog, &attributes), 0);
            int hintX = 0;
            int hintY = 0;
            if (attributes.override_redirect == False) {
                EXPECT_TRUE(ReadPositionHint(display, dialog, hintX, hintY));
                EXPECT_EQ(hintX, shown.x);
                EXPECT_EQ(hintY, shown.y);
            }
            return shown;
        };
        // Centred with its caption, drawn above the client area that the server shows.
        auto checkCentred = [&](Window dialog) {
            const CRootRectangle shown = check(dialog);
            EXPECT_NEAR(shown.CentreX(), editor.CentreX(), 1);
            EXPECT_GE(shown.CentreY(), editor.CentreY());
            EXPECT_LE(shown.CentreY(), editor.CentreY() + kTitleBar);
        };
        // Closed as the user would, the keyboard given to it as a window manager would.
        auto close = [&](Window dialog) {
            XSetInputFocus(display, dialog, RevertToPointerRoot, CurrentTime);
            host.TypeKey(XK_Escape);
            EXPECT_TRUE(IdleUntil(
                [&] { return host.FindShownTopLevelWindow([&](Window window) { return window == dialog; }) == None; },
                idle));
        };

        // From no entry of the main menu, Up reaches "About", then "Global Settings..."; the two
        // right clicks apart, so that they make no double click.
        const Window about = ChooseEditorMenuEntry(host, idle, 20, 130, 3, 1, "About Zorvik Gain", frame);
        checkCentred(about);
        close(about);
        const Window settings = ChooseEditorMenuEntry(host, idle, 40, 150, 3, 2, "Zorvik Gain Global Settings", frame);
        checkCentred(settings);
        close(settings);

        // A double click on the knob edits its value in place: the edit's corner on the knob.
        host.DoubleClickIn(host.GetEditorWindow(), GainEditorLayout::kKnobCentreX, GainEditorLayout::kKnobCentreY);
        Window fineEdit = None;
        ASSERT_TRUE(IdleUntil(
            [&] { return (fineEdit = host.FindShownTopLevelWindow([&](Window window) { return window != frame; })) != None; },
            idle));
        const CRootRectangle edit = check(fineEdit);
        const int knobLeft = editor.x + GainEditorLayout::kKnobCentreX - 36;
        const int knobTop = editor.y + GainEditorLayout::kKnobCentreY - 36;
        EXPECT_TRUE(edit.x >= knobLeft && edit.x <= knobLeft + 72 && edit.y >= knobTop && edit.y <= knobTop + 72)
            << edit.x << "," << edit.y;
        close(fineEdit);
        plugin.Dispatch(Vst2::effEditClose);
        idle();
    });
    editorThread.join();
    plugin.Unload();
}

} // namespace
