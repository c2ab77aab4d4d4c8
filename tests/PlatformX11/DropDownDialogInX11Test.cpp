// gtest before Xlib, whose macros (None, Success) would rename its names.
#include <gtest/gtest.h>

#include "HostedEditorPane.h"

#include "Zorvik/GUI/Dialogs/CDropDownDialog.h"
#include "Zorvik/GUI/WidgetWindowFunctions.h"

#include "Platform/Win32/WindowGeometry.h"

#include <X11/keysym.h>

namespace {

using X11Tests::CEditorPane;
using X11Tests::CHostedEditorPane;
using X11Tests::CX11TestHost;
using X11Tests::PumpUntil;
using Zorvik::GUI::Dialogs::CDropDownDialog;

// The shown window transient for the host's.
Window FindDialogWindow(CX11TestHost& host)
{
    return host.FindShownTopLevelWindow([&](Window window) {
        Window owner = None;
        return XGetTransientForHint(host.GetDisplay(), window, &owner) != 0 && owner == host.GetWindow();
    });
}

// Over the host's editor: a small window of its own, kept above the host's, with the list and
// the buttons; the user picks the second item with the keyboard and presses "Cancel".
TEST(DropDownDialogInX11, ASmallTransientWindowTakesTheUsersChoice)
{
    CHostedEditorPane editor(640, 480);
    ASSERT_TRUE(editor.IsCreated()) << "runs under a display server (xvfb-run)";
    CX11TestHost& host = editor.GetHost();
    CEditorPane& pane = editor.GetPane();
    CDropDownDialog dialog;
    dialog.SetTitle("Select");
    dialog.SetPrompt("Please select the plug-in to insert:");
    for (const char* item : {"Alpha", "Beta", "Gamma"})
        dialog.AddItem(item);
    ASSERT_TRUE(dialog.CreateInWidget(pane));
    Window shown = None;
    ASSERT_TRUE(PumpUntil([&] { return (shown = FindDialogWindow(host)) != None; }));
    XWindowAttributes attributes;
    ASSERT_NE(XGetWindowAttributes(host.GetDisplay(), shown, &attributes), 0);
    EXPECT_EQ(attributes.width, dialog.GetClientSize().width);
    EXPECT_EQ(attributes.height, dialog.GetClientSize().height);

    Zorvik::GUI::Widgets::CButton* cancel = nullptr;
    Zorvik::GUI::Widgets::CDropDownListWidgetBase* list = nullptr;
    for (Platform::HWND child = Platform::GetWindow(dialog.GetSystemObject(), Platform::GW_CHILD); child != nullptr;
         child = Platform::GetWindow(child, Platform::GW_HWNDNEXT)) {
        Zorvik::GUI::IWidget* widget = Zorvik::GUI::GetWidgetOfWindow(child);
        if (auto* button = dynamic_cast<Zorvik::GUI::Widgets::CButton*>(widget); button != nullptr && button->GetText()[0] == 'C')
            cancel = button;
        if (auto* found = dynamic_cast<Zorvik::GUI::Widgets::CDropDownListWidgetBase*>(widget))
            list = found;
    }
    ASSERT_TRUE(cancel != nullptr && list != nullptr);

    // A press on the dialog's margin gives it the keyboard; the list keeps the focus in it.
    Platform::POINT origin{0, 0};
    Platform::ClientToScreen(dialog.GetSystemObject(), &origin);
    host.Click(origin.x + 3, origin.y + 3);
    ASSERT_TRUE(PumpUntil([&] { return host.HasKeyboardFocus(shown); }));
    host.TypeKey(XK_Down);
    ASSERT_TRUE(PumpUntil([&] { return list->GetSelection() == 1; }));
    const Zorvik::Core::C2DPoint at = cancel->GetScreenPosition();
    host.Click(at.x + 10, at.y + 10);
    int index = 99;
    EXPECT_FALSE(dialog.Run(index));
    EXPECT_EQ(index, 1);
    EXPECT_TRUE(PumpUntil([&] { return FindDialogWindow(host) == None; }));
}

} // namespace
