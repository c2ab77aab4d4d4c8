/*
 * Runs the native targets, a widget and a window root against the headless platform driver instead
 * of a fake procedure. The fixture registers a window class and creates one visible widget; its
 * helper plants a dialog code in that window and asks a keyboard target whether it wants a key.
 * Other tests send a real message through a target, change the widget from a second thread and
 * then pump messages, or use a window root that has no system window.
 */
#include "TestWidget.h"

#include "Zorvik/GUI/CNativeEventTargets.h"
#include "Zorvik/GUI/CWin32Events.h"
#include "Zorvik/GUI/CWin32NativeEvent.h"
#include "Zorvik/GUI/CWindowRoot.h"

#include "Platform/Backends/Headless/CHeadlessDriver.h"
#include "Platform/Win32/Messages.h"
#include "Platform/Win32/WindowState.h"

#include <gtest/gtest.h>

#include <thread>

namespace {

using namespace Zorvik::GUI;

class NativeTargetsOnWindowsTest : public ::testing::Test {
protected:
    NativeTargetsOnWindowsTest()
    {
        // The class has to exist before a window of it can be created, and the destructor goes the
        // other way round, since a class cannot be unregistered while it still has windows.
        CTestWidget::RegisterClass();
        widget.Create(nullptr, 0, 0, 50, 50, Platform::WS_VISIBLE);
    }
    ~NativeTargetsOnWindowsTest() override
    {
        widget.DestroySystemObject();
        Platform::UnregisterClass(CTestWidget::ClassName, nullptr);
    }

    bool Wants(Platform::LRESULT dialogCode, Platform::UINT message, Platform::WPARAM key)
    {
        // The code travels through the window's user data, so one widget can play an edit field, a
        // button or a plain window from one call to the next.
        Platform::SetWindowLongPtr(widget.GetSystemObject(), Platform::GWLP_USERDATA, dialogCode);
        CWin32NativeEvent native(widget.GetSystemObject(), message, key, 0);
        // The target and the key event are temporaries that live until the end of this statement,
        // which is long enough for the answer.
        return CNativeKeyboardTarget(widget).WantsKey(CWin32KeyEvent(native));
    }

    // Declared before the widget, so it is constructed first and destroyed last; the widget needs
    // the platform during its whole life.
    Platform::Headless::CHeadlessDriver driver;
    CTestWidget widget;
};

TEST_F(NativeTargetsOnWindowsTest, WantsKeyAsksTheWindowsOwnProcedure)
{
    using namespace Platform;
    const LRESULT edit = DLGC_HASSETSEL | DLGC_WANTCHARS | DLGC_WANTARROWS;
    struct Case {
        LRESULT code;
        UINT message;
        WPARAM key;
        bool wanted;
    };
    // An edit field gets characters, arrows, Delete and Backspace, but Return, Escape and Tab are
    // refused unless its code asks for them: adding DLGC_WANTTAB turns the Tab answer from false
    // to true. Return belongs to the default push button alone, while Space goes to both kinds of
    // button. A code of 0 wants nothing, and DLGC_WANTALLKEYS takes even Escape.
    const Case cases[] = {
        {edit, WM_KEYDOWN, VK_LEFT, true},        {edit, WM_CHAR, 'x', true},
        {edit, WM_KEYDOWN, VK_DELETE, true},      {edit, WM_KEYDOWN, VK_BACK, true},
        {edit, WM_KEYDOWN, VK_RETURN, false},     {edit, WM_KEYDOWN, VK_ESCAPE, false},
        {edit, WM_KEYDOWN, VK_TAB, false},        {edit | DLGC_WANTTAB, WM_KEYDOWN, VK_TAB, true},
        {DLGC_DEFPUSHBUTTON, WM_KEYDOWN, VK_RETURN, true}, {DLGC_DEFPUSHBUTTON, WM_KEYDOWN, VK_SPACE, true},
        {DLGC_UNDEFPUSHBUTTON, WM_KEYDOWN, VK_RETURN, false}, {DLGC_UNDEFPUSHBUTTON, WM_KEYDOWN, VK_SPACE, true},
        {0, WM_KEYDOWN, VK_SPACE, false},         {0, WM_CHAR, 'a', false},
        {DLGC_WANTALLKEYS, WM_KEYDOWN, VK_ESCAPE, true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Wants(c.code, c.message, c.key), c.wanted) << c.code << " " << c.message << " " << c.key;
}

TEST_F(NativeTargetsOnWindowsTest, TargetsHandTheVeryEventToThePreviousProcedure)
{
    CNativeMouseTarget mouse(widget);
    // The message inside the event decides what happens, not the name of the target method:
    // setting a text leaves a visible trace that a mouse move would not.
    CWin32NativeEvent native(widget.GetSystemObject(), Platform::WM_SETTEXT, 0,
                             reinterpret_cast<Platform::LPARAM>("typed"));
    mouse.OnMouseMove(CWin32MouseEvent(native));
    EXPECT_EQ(native.GetResult(), 1) << "the default procedure's answer is stored";
    char text[8] = {};
    Platform::GetWindowText(widget.GetSystemObject(), text, sizeof text);
    EXPECT_STREQ(text, "typed");

    CWin32NativeEvent elsewhere(nullptr, Platform::WM_SETTEXT, 0, reinterpret_cast<Platform::LPARAM>("no"));
    // Preset to a value other than 0, so that the 0 below must have been written during the call
    // and is not just the initial result.
    elsewhere.SetResult(5);
    CNativeKeyboardTarget(widget).OnKeyDown(CWin32KeyEvent(elsewhere));
    EXPECT_EQ(elsewhere.GetResult(), 0) << "an event of another window is not called through";
}

TEST_F(NativeTargetsOnWindowsTest, EnableFromAnotherThreadOnlyPostsToTheWindow)
{
    // Joining first means the call has finished on the other thread, so the checks below see a
    // settled state: the flag has changed, but the message still waits in the queue.
    std::thread([&] { widget.Enable(false); }).join();
    EXPECT_FALSE(widget.IsEnabled()) << "the flag is stored at once";
    EXPECT_TRUE(Platform::IsWindowEnabled(widget.GetSystemObject())) << "the window waits for its own thread";
    // Delivers the waiting message on the thread that owns the window; until then the system still
    // reports it as enabled.
    driver.PumpUntilIdle();
    EXPECT_FALSE(Platform::IsWindowEnabled(widget.GetSystemObject()));
    std::thread([&] { widget.Show(false); }).join();
    driver.PumpUntilIdle();
    EXPECT_FALSE(Platform::IsWindowVisible(widget.GetSystemObject()));
}

// A window root with the parts left to the derived class answering nothing.
class CTestWindowRoot : public CWindowRoot {
public:
    void CallDefaultWindowProc(INativeEvent& event) override { event.SetResult(0); }
    Zorvik::System::ITimerProvider* GetTimerProvider() override { return nullptr; }
    Zorvik::System::IThreadInvoker* GetThreadInvoker() override { return nullptr; }
    IWidget* GetContent() override { return nullptr; }
    void SetContent(IWidget*, bool) override {}
    void SetOwner(Platform::HWND) override {}
    void RunModal(bool) override {}
    void EndModal() override {}
    void SetModal(bool) override {}
};

TEST_F(NativeTargetsOnWindowsTest, WindowRootWithoutWindowStoresAndAnswersEmpty)
{
    CTestWindowRoot window;
    // With no system window there is nothing to measure, so the size reads back as empty, whereas
    // position and title come back as they were set.
    window.SetSize(Zorvik::Core::C2DSize(300, 200));
    EXPECT_EQ(window.GetSize(), Zorvik::Core::C2DSize(0, 0));
    EXPECT_FALSE(window.SetPosition(Zorvik::Core::C2DPoint(10, 10))) << "stored, but nothing moved";
    EXPECT_EQ(window.GetPosition(), Zorvik::Core::C2DPoint(10, 10));
    window.SetTitle("Title");
    EXPECT_STREQ(window.GetTitle(), "Title");
    // Opacity is limited to the top of its range: 3.0 is kept as 1.0, and the window therefore
    // counts as not transparent.
    window.SetOpacity(3.0f);
    EXPECT_EQ(window.GetOpacity(), 1.0f);
    EXPECT_FALSE(window.IsTransparent());
    EXPECT_EQ(window.GetClientSize(), Zorvik::Core::C2DSize(0, 0));
}

} // namespace
