/*
 * Runs the string dialog in a window of the headless driver and watches it from two sides: the
 * windows and focus, and the log of gestures and values on the string. CDialogOnHost makes the
 * host window, opens the dialog over it, finds the edit box inside and feeds it keys, pumping
 * messages after each. A keystroke writes the string at once, so closing has no text left to save;
 * it has to end the gesture that opening began. The tests close the dialog by key, click, focus
 * loss, system command or deletion and look for that end.
 */
#include "Zorvik/DataModel/GUIWidgets/CGUISysStringFineEditDialog.h"
#include "Zorvik/DataModel/Objects/CCaptureString.h"
#include "Zorvik/GUI/WidgetWindowFunctions.h"

#include "EventLog.h"
#include "Widgets/StringLog.h"

#include "Platform/Backends/Headless/CHeadlessDriver.h"
#include "Platform/Win32/Constants.h"
#include "Platform/Win32/Input.h"
#include "Platform/Win32/Messages.h"
#include "Platform/Win32/WindowGeometry.h"
#include "Platform/Win32/WindowState.h"
#include "Platform/Win32/Windows.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace {

using Zorvik::Core::C2DPoint;
using Zorvik::DataModel::GUIWidgets::CGUISysStringEditBox;
using Zorvik::DataModel::GUIWidgets::CGUISysStringFineEditDialog;
using Zorvik::DataModel::Objects::CCaptureString;

// A host window with the dialog opened over it as its callers do: hidden, placed, created,
// topmost, shown.
struct CDialogOnHost {
    CDialogOnHost() { owner = driver.CreateHostWindow(0, 0, 600, 400); }
    ~CDialogOnHost() { Platform::DestroyWindow(owner); }

    void Open(CGUISysStringFineEditDialog& dialog)
    {
        dialog.Show(false);
        dialog.SetPosition(C2DPoint(200, 150));
        // A failed assertion returns from Open alone; the calling test goes on.
        ASSERT_TRUE(dialog.Create(owner));
        dialog.MakeTopMost();
        dialog.Show(true);
        driver.PumpUntilIdle();
        // Cleared first, so a box found by an earlier opening cannot pass for this one's.
        box = nullptr;
        for (Platform::HWND child = Platform::GetWindow(dialog.GetSystemObject(), Platform::GW_CHILD); child != nullptr;
             child = Platform::GetWindow(child, Platform::GW_HWNDNEXT))
            if (auto* found = dynamic_cast<CGUISysStringEditBox*>(Zorvik::GUI::GetWidgetOfWindow(child)))
                box = found;
        ASSERT_NE(box, nullptr);
    }
    void Type(const char* text)
    {
        driver.TypeText(text);
        driver.PumpUntilIdle();
    }
    void Key(int key)
    {
        driver.TypeKey(key);
        driver.PumpUntilIdle();
    }

    Platform::Headless::CHeadlessDriver driver;
    Platform::HWND owner = nullptr;
    CGUISysStringEditBox* box = nullptr;
};

TEST(CGUISysStringFineEditDialog, OpensOverTheTextWithItSelectedAndEditsItInOneGesture)
{
    // The host comes first so that it is destroyed last, after the dialog over it.
    CDialogOnHost t;
    CCaptureString string("old");
    string.GetWritableInfo().SetName("Title");
    CStringLog log(string);
    CGUISysStringFineEditDialog dialog(&string);
    t.Open(dialog);
    EXPECT_EQ(log.Take(), "begin");
    EXPECT_STREQ(dialog.GetTitle(), "Title");
    EXPECT_TRUE(t.box->HasFocus());
    EXPECT_EQ(t.box->GetSize().width, 110);
    EXPECT_EQ(dialog.GetClientSize(), t.box->GetSize()) << "the window takes the box's size";
    Platform::RECT boxRect;
    Platform::GetWindowRect(t.box->GetSystemObject(), &boxRect);
    Platform::POINT client{0, 0};
    // GetWindowRect answers in screen coordinates, so the client area's origin is converted to
    // them before the corners are compared.
    Platform::ClientToScreen(dialog.GetSystemObject(), &client);
    EXPECT_EQ(boxRect.left, client.x) << "the box fills the window";
    EXPECT_EQ(boxRect.top, client.y);

    t.Type("abc");
    EXPECT_EQ(string.GetValue(), std::string("abc")) << "typing replaced the selected text";
    t.Key(Platform::VK_RETURN);
    EXPECT_FALSE(dialog.IsCreated());
    // The box's Return ends its own gesture and starts the next, which the window's end closes.
    EXPECT_EQ(log.Take(), "'a' 'ab' 'abc' end begin end");
}

TEST(CGUISysStringFineEditDialog, ClosesAtEachWayOutKeepingWhatWasTypedAndOpensAgain)
{
    struct Case {
        const char* what;
        std::function<void(CDialogOnHost&, CGUISysStringFineEditDialog&)> close;
    };
    const Case cases[] = {
        {"Return", [](CDialogOnHost& t, CGUISysStringFineEditDialog&) { t.Key(Platform::VK_RETURN); }},
        {"Escape", [](CDialogOnHost& t, CGUISysStringFineEditDialog&) { t.Key(Platform::VK_ESCAPE); }},
        {"a click on another window",
         [](CDialogOnHost& t, CGUISysStringFineEditDialog&) {
             t.driver.Click(20, 20);
             t.driver.PumpUntilIdle();
         }},
        {"the close box",
         [](CDialogOnHost& t, CGUISysStringFineEditDialog& dialog) {
             // Posted, so it is handled by the pump below and not inside this call.
             Platform::PostMessage(dialog.GetSystemObject(), Platform::WM_SYSCOMMAND, Platform::SC_CLOSE, 0);
             t.driver.PumpUntilIdle();
         }},
    };
    for (const Case& c : cases) {
        CDialogOnHost t;
        CCaptureString string("old");
        CStringLog log(string);
        CGUISysStringFineEditDialog dialog(&string);
        // Two rounds on one dialog show that it opens again after this way of closing, with its
        // text selected anew: "z" replaces "xy".
        for (const char* typed : {"xy", "z"}) {
            t.Open(dialog);
            t.Type(typed);
            CEventLog events;
            events.Listen(dialog.GetDestroyEvent(), "destroy");
            c.close(t, dialog);
            EXPECT_FALSE(dialog.IsCreated()) << c.what;
            EXPECT_EQ(events.Take(), "destroy") << c.what;
            // Escape is no exception: the text was written key by key and is not put back.
            EXPECT_EQ(string.GetValue(), std::string(typed)) << c.what;
            // Only the two ends are compared, since Return adds an end and a begin in the middle.
            const std::string gesture = log.Take();
            EXPECT_EQ(gesture.substr(0, 5), "begin") << c.what << ": " << gesture;
            EXPECT_EQ(gesture.substr(gesture.size() - 3), "end") << c.what << ": " << gesture;
        }
        EXPECT_TRUE(Platform::IsWindow(t.owner)) << c.what;
    }
}

TEST(CGUISysStringFineEditDialog, TheEditWidthIsTheCallers)
{
    CDialogOnHost t;
    CCaptureString string("");
    CGUISysStringFineEditDialog dialog(&string);
    // Unlike the 110 found in the first test, so a default width cannot pass.
    dialog.SetEditWidth(120);
    t.Open(dialog);
    EXPECT_EQ(t.box->GetSize().width, 120);
    EXPECT_EQ(dialog.GetClientSize().width, 120);
}

// The window's own focus loss leaves a close for the message loop. When Return destroys the
// window first, its destruction runs what was left, which must do nothing.
TEST(CGUISysStringFineEditDialog, TheWindowsFocusLossClosesItLaterAndHarmlesslyAfterReturn)
{
    CDialogOnHost t;
    CCaptureString string("old");
    CGUISysStringFineEditDialog dialog(&string);
    CEventLog events;
    events.Listen(dialog.GetDestroyEvent(), "destroy");
    t.Open(dialog);
    Platform::SendMessage(dialog.GetSystemObject(), Platform::WM_KILLFOCUS, 0, 0);
    // SendMessage returns after the handler has run, so a window that is still there shows that
    // the handler did not close it itself.
    EXPECT_TRUE(dialog.IsCreated()) << "the close waits for the message loop";
    t.driver.PumpUntilIdle();
    EXPECT_FALSE(dialog.IsCreated());
    EXPECT_EQ(events.Take(), "destroy");

    // Made after the first opening, so it covers the second alone.
    CStringLog log(string);
    t.Open(dialog);
    Platform::SendMessage(dialog.GetSystemObject(), Platform::WM_KILLFOCUS, 0, 0);
    // Return is sent straight to the box because Key() would pump messages and let the pending
    // close run first. With no message loop to turn the key into a character, WM_CHAR is sent as
    // well.
    Platform::SendMessage(t.box->GetSystemObject(), Platform::WM_KEYDOWN, Platform::VK_RETURN, 0);
    Platform::SendMessage(t.box->GetSystemObject(), Platform::WM_CHAR, '\r', 0);
    EXPECT_FALSE(dialog.IsCreated());
    t.driver.PumpUntilIdle();
    // A single destroy: the close left over from the focus loss added none after Return.
    EXPECT_EQ(events.Take(), "destroy");
    EXPECT_EQ(log.Take(), "begin end begin end");
}

TEST(CGUISysStringFineEditDialog, DeletedWithItsWindowOpenItEndsTheGesture)
{
    CDialogOnHost t;
    CCaptureString string("old");
    CStringLog log(string);
    auto* dialog = new CGUISysStringFineEditDialog(&string);
    t.Open(*dialog);
    t.Type("new");
    // Taken now, since the dialog cannot be asked for its window once deleted.
    const Platform::HWND hwnd = dialog->GetSystemObject();
    delete dialog;
    t.driver.PumpUntilIdle();
    EXPECT_FALSE(Platform::IsWindow(hwnd));
    EXPECT_EQ(log.Take(), "begin 'n' 'ne' 'new' end");
}

} // namespace
