// gtest before Xlib, whose macros (None, Success) would rename its names.
#include <gtest/gtest.h>

#include "HostedEditorPane.h"

#include "Zorvik/DataModel/Controls/CStringControl.h"
#include "Zorvik/DataModel/Objects/CCaptureString.h"
#include "Zorvik/GUI/Widgets/CTextEditBoxBase.h"

#include <X11/keysym.h>

#include <cstring>

namespace {

using X11Tests::CEditorPane;
using X11Tests::CHostedEditorPane;
using X11Tests::CX11TestHost;
using X11Tests::PumpUntil;

TEST(EditBoxInX11, TypingInAnEditBoxReachesTheBoundString)
{
    CHostedEditorPane editor(320, 240);
    ASSERT_TRUE(editor.IsCreated()) << "runs under a display server (xvfb-run)";
    CX11TestHost& host = editor.GetHost();
    CEditorPane& pane = editor.GetPane();
    Zorvik::DataModel::Objects::CCaptureString string("");
    Zorvik::DataModel::Controls::CStringControl control(&string);
    Zorvik::GUI::Widgets::CTextEditBoxBase box(control, control);
    box.SetPosition(Zorvik::Core::C2DPoint(10, 10));
    ASSERT_TRUE(box.CreateInWidget(pane));
    ASSERT_TRUE(PumpUntil([&] { return host.IsShown(host.GetEditorWindow()); }));

    // The click gives the box the focus, and the keyboard with it.
    host.Click(30, 20);
    ASSERT_TRUE(PumpUntil([&] { return box.HasFocus(); }));
    // The layer's focus moves with the press; the server's follows the request the press
    // sent. Keys typed before it arrives go to the window that had the focus.
    ASSERT_TRUE(PumpUntil([&] { return host.HasKeyboardFocus(host.GetEditorWindow()); }));
    for (KeySym key : {XK_h, XK_i})
        host.TypeKey(key);
    const bool typed = PumpUntil([&] { return string.GetValue() != nullptr && std::strcmp(string.GetValue(), "hi") == 0; });
    EXPECT_TRUE(typed) << "the string holds '" << (string.GetValue() != nullptr ? string.GetValue() : "") << "'";

    // Ctrl+A selects the whole text: what is typed next replaces it.
    Display* display = host.GetDisplay();
    const KeyCode ctrl = XKeysymToKeycode(display, XK_Control_L);
    XTestFakeKeyEvent(display, ctrl, True, CurrentTime);
    host.TypeKey(XK_a);
    XTestFakeKeyEvent(display, ctrl, False, CurrentTime);
    XSync(display, False);
    host.TypeKey(XK_x);
    const bool replaced = PumpUntil([&] { return string.GetValue() != nullptr && std::strcmp(string.GetValue(), "x") == 0; });
    EXPECT_TRUE(replaced) << "the string holds '" << (string.GetValue() != nullptr ? string.GetValue() : "") << "'";
}

} // namespace
