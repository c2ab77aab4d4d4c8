// gtest before Xlib, whose macros (None, Success) would rename its names.
#include <gtest/gtest.h>

#include "HostedEditorPane.h"

#include "Zorvik/DataModel/GUIWidgets/CGUISysStringFineEditDialog.h"
#include "Zorvik/DataModel/Objects/CCaptureString.h"
#include "Zorvik/GUI/WidgetWindowFunctions.h"

#include "Platform/Win32/WindowGeometry.h"

#include <X11/keysym.h>

#include <cstring>
#include <string>

namespace {

using X11Tests::CEditorPane;
using X11Tests::CHostedEditorPane;
using X11Tests::CX11TestHost;
using X11Tests::PumpUntil;
using Zorvik::DataModel::GUIWidgets::CGUISysStringFineEditDialog;

// The one-line edit window opened as the editor opens it when the user clicked its text:
// hidden, placed, created, topmost, shown. The click on the editor leaves the keyboard where it
// was; the edit box taking the focus brings it to us; the user types and leaves with a key.
TEST(FineEditDialogInX11, ReturnKeepsWhatWasTypedAndEscapeClosesToo)
{
    CHostedEditorPane editor(320, 240);
    ASSERT_TRUE(editor.IsCreated()) << "runs under a display server (xvfb-run)";
    CX11TestHost& host = editor.GetHost();
    CEditorPane& pane = editor.GetPane();
    ASSERT_TRUE(PumpUntil([&] { return host.IsShown(host.GetEditorWindow()); }));
    host.Click(20, 20);
    ASSERT_TRUE(PumpUntil([&] { return pane.HasFocus(); }));
    Zorvik::DataModel::Objects::CCaptureString string("old");
    CGUISysStringFineEditDialog dialog(&string);
    for (const KeySym closing : {XK_Return, XK_Escape}) {
        dialog.Show(false);
        dialog.SetPosition(Zorvik::Core::C2DPoint(40, 40));
        ASSERT_TRUE(dialog.CreateInWidget(pane));
        dialog.MakeTopMost();
        dialog.Show(true);
        Zorvik::GUI::IWidget* box = Zorvik::GUI::GetWidgetOfWindow(
            Platform::GetWindow(dialog.GetSystemObject(), Platform::GW_CHILD));
        ASSERT_NE(box, nullptr);
        const auto anyWindow = [](Window) { return true; };
        // Keys typed before the server gives us the keyboard go to the window that had it.
        ASSERT_TRUE(PumpUntil([&] {
            const Window shown = host.FindShownTopLevelWindow(anyWindow);
            return box->HasFocus() && shown != None
                && (host.HasKeyboardFocus(shown) || host.HasKeyboardFocus(host.GetEditorWindow()));
        }));
        const std::string typed = closing == XK_Return ? "ab" : "xyz";
        for (char letter : typed)
            host.TypeKey(XStringToKeysym(std::string(1, letter).c_str()));
        const bool reached = PumpUntil([&] { return std::strcmp(string.GetValue(), typed.c_str()) == 0; });
        EXPECT_TRUE(reached) << "the string holds '" << string.GetValue() << "'";
        host.TypeKey(closing);
        EXPECT_TRUE(PumpUntil([&] { return !dialog.IsCreated(); })) << XKeysymToString(closing);
        EXPECT_STREQ(string.GetValue(), typed.c_str());
    }
}

} // namespace
