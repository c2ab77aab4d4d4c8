/*
 * Checks the common widget base against a headless window system: cursors, reflected control
 * messages, invoker messages, state kept without a window, timers, child iteration and destruction
 * from another thread. The fixture binds one widget, root, to a top window, and most tests create
 * further widgets as its children. Messages are then sent or pumped, and the test widgets record
 * what reached their handler, so a message missing from that record was answered earlier.
 * Listeners and logs that live in a test are taken off root again, because root outlives them.
 */
#include "NotificationCounter.h"
#include "System/TestCommand.h"
#include "TestWidget.h"

#include "Zorvik/GUI/CCursor.h"
#include "Zorvik/GUI/CWidgetIterator.h"
#include "Zorvik/GUI/GUIFunctions.h"
#include "Zorvik/GUI/WidgetWindowFunctions.h"
#include "Zorvik/GUI/WindowProperties.h"

#include "Platform/Backends/Headless/CHeadlessDriver.h"
#include "Platform/Gdi/Cursors.h"
#include "Platform/Win32/Input.h"
#include "Platform/Win32/Messages.h"
#include "Platform/Win32/WindowState.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <future>
#include <memory>
#include <thread>

namespace {

using namespace Zorvik::GUI;
using ZorvikTest::CFunctionCommand;

// Counts the messages of one kind that a widget received.
struct CReceivedCounter : Zorvik::Core::TIArgCommand<const IEvent&> {
    explicit CReceivedCounter(Platform::UINT message) : message(message) {}
    bool Execute(const IEvent& event) override
    {
        count += event.GetNativeEvent().GetMessage() == message ? 1 : 0;
        return true;
    }
    Platform::UINT message;
    int count = 0;
};

class CWidgetBaseTest : public ::testing::Test {
protected:
    CWidgetBaseTest()
    {
        CTestWidget::RegisterClass();
        // The last argument hands root to the window procedure as the creation parameter, which
        // ties the window to this widget.
        top = Platform::CreateWindowEx(0, CTestWidget::ClassName, "", Platform::WS_VISIBLE, 0, 0, 300, 200, nullptr,
                                       nullptr, nullptr, &root);
    }
    // The window goes first, while root still exists to receive its last messages; a class can be
    // unregistered only when no window of it is left.
    ~CWidgetBaseTest() override
    {
        Platform::DestroyWindow(top);
        Platform::UnregisterClass(CTestWidget::ClassName, nullptr);
    }

    Platform::Headless::CHeadlessDriver driver;
    CTestWidget root;
    Platform::HWND top = nullptr;
};

TEST_F(CWidgetBaseTest, CursorsStopAtTheWidgetThatHasOne)
{
    CTestWidget child;
    ASSERT_TRUE(child.Create(top, 10, 10, 50, 50));
    // WM_SETCURSOR carries the hit test code in the low word of lParam and the mouse message in
    // the high word.
    const Platform::LPARAM hitClient = Platform::HTCLIENT | (Platform::WM_MOUSEMOVE << 16);
    Platform::SetCursor(nullptr);
    // Without a cursor of its own the child passes the message to its handler, and the 0 lets the
    // search for a cursor go on.
    EXPECT_EQ(Platform::SendMessage(child.GetSystemObject(), Platform::WM_SETCURSOR, 0, hitClient), 0);
    EXPECT_EQ(std::count(child.handled.begin(), child.handled.end(), Platform::WM_SETCURSOR), 1);

    std::unique_ptr<CCursor> hand(CCursor::CreateStandard(1));
    child.SetCursor(hand.get());
    child.handled.clear();
    EXPECT_EQ(Platform::SendMessage(child.GetSystemObject(), Platform::WM_SETCURSOR, 0, hitClient), 1);
    EXPECT_TRUE(child.handled.empty()) << "answered before the handler";
    EXPECT_EQ(Platform::GetCursor(), hand->GetSystemObject());
    // hand is declared after child and is destroyed before it, so the child must not keep the
    // pointer.
    child.SetCursor(nullptr);
    EXPECT_EQ(child.GetCursor(), nullptr);
}

// Controls send their notifications to the parent window, and the parent sends them back to the
// control as a message of its own. The reflected number is the original plus 0xBC00: WM_COMMAND,
// 0x0111, arrives as 0xBD11, and WM_NOTIFY, 0x004E, as 0xBC4E.
TEST_F(CWidgetBaseTest, ControlMessagesAreReflectedToWidgetControlsOnly)
{
    std::vector<CTestWidget*> order;
    CTestWidget control;
    ASSERT_TRUE(control.Create(top, 0, 0, 20, 20));
    // Claims each message with a result of 77, so the colour answer below can be traced to the
    // control.
    control.answer = [](INativeEvent& event) {
        event.SetResult(77);
        return true;
    };
    // Both widgets write to the same list, which shows their order relative to each other.
    control.log = &order;
    root.log = &order;
    const auto controlHandle = reinterpret_cast<Platform::LPARAM>(control.GetSystemObject());

    Platform::SendMessage(top, Platform::WM_COMMAND, 5, controlHandle);
    EXPECT_EQ(control.handled.back(), 0xBD11u);
    EXPECT_EQ(root.handled.back(), Platform::WM_COMMAND) << "the parent's handler runs after the reflection";
    EXPECT_EQ(order, (std::vector<CTestWidget*>{&control, &root}));

    root.handled.clear();
    EXPECT_EQ(Platform::SendMessage(top, Platform::WM_CTLCOLOREDIT, 0, controlHandle), 77);
    EXPECT_EQ(control.handled.back(), 0xBD33u);
    EXPECT_TRUE(root.handled.empty()) << "the reflected colour answer is the parent's";

    Platform::HWND foreign = Platform::CreateForeignWindow(top, Platform::WS_CHILD, 0, 0, 5, 5);
    Platform::SendMessage(top, Platform::WM_CTLCOLOREDIT, 0, reinterpret_cast<Platform::LPARAM>(foreign));
    EXPECT_EQ(root.handled.back(), Platform::WM_CTLCOLOREDIT) << "a foreign control gets no reflection";

    // WM_NOTIFY names its control inside the header that lParam points to, not in lParam itself as
    // the messages above do.
    Platform::NMHDR header{control.GetSystemObject(), 1, 2};
    Platform::SendMessage(top, Platform::WM_NOTIFY, 0, reinterpret_cast<Platform::LPARAM>(&header));
    EXPECT_EQ(control.handled.back(), 0xBC4Eu);
    // root lives on in the fixture and would otherwise write its destruction messages to a list
    // that is gone.
    root.log = nullptr;
    control.log = nullptr;
}

TEST_F(CWidgetBaseTest, AWindowNamingAWidgetOfAnotherWindowGetsTheDefaultProcedure)
{
    // Created with a null parameter, so no widget is tied to it at first.
    Platform::HWND other = Platform::CreateWindowEx(0, CTestWidget::ClassName, "", 0, 0, 0, 5, 5, nullptr, nullptr,
                                                    nullptr, nullptr);
    Platform::SetWindowLongPtr(other, Platform::GWLP_WNDPROC,
                               reinterpret_cast<Platform::LONG_PTR>(&CTestWidget::SubclassWindowProc));
    // The window now names root, whose own window is top. The procedure must notice the mismatch
    // and keep the message from root.
    SetWidgetBaseOfWindow(other, &root);
    root.handled.clear();
    Platform::SendMessage(other, Platform::WM_USER, 0, 0);
    EXPECT_TRUE(root.handled.empty());
    SetWidgetBaseOfWindow(other, nullptr);
    Platform::DestroyWindow(other);
}

TEST_F(CWidgetBaseTest, OnlyTheOwnInvokersMessagesAreTakenAndAutoUpdatePostsOnce)
{
    root.handled.clear();
    Platform::SendMessage(top, CWin32ThreadInvokerBase::InvokeMessage, 1, 42);
    EXPECT_EQ(root.handled.back(), CWin32ThreadInvokerBase::InvokeMessage) << "another tag goes on to the handler";
    CFunctionCommand command;
    EXPECT_TRUE(root.GetThreadInvoker()->InvokeSync(&command, false));
    EXPECT_EQ(command.runs, 1);
    // The one message counted is the foreign one sent above; nothing from InvokeSync reached the
    // handler.
    EXPECT_EQ(std::count(root.handled.begin(), root.handled.end(), CWin32ThreadInvokerBase::InvokeMessage), 1);

    // Drains what is already pending, such as the first paint, so that both counters start from a
    // quiet queue.
    driver.PumpUntilIdle();
    CReceivedCounter invokes(CWin32ThreadInvokerBase::InvokeMessage);
    CReceivedCounter paints(Platform::WM_PAINT);
    // The received event also reports messages that are answered before the handler, which is how
    // the invoker's own message can be counted here.
    root.GetEventReceivedEvent()->AddListener(&invokes);
    root.GetEventReceivedEvent()->AddListener(&paints);
    root.SetAutoUpdate(true);
    // The two rectangles lie apart, yet they must share one update command and one paint.
    root.RedrawRect(Zorvik::Core::C2DRectangle(0, 0, 10, 10), false);
    root.Invalidate(Zorvik::Core::C2DRectangle(20, 20, 10, 10));
    driver.PumpUntilIdle();
    EXPECT_EQ(invokes.count, 1) << "one update command for two redraws";
    EXPECT_EQ(paints.count, 1);
    root.GetEventReceivedEvent()->RemoveListener(&invokes);
    root.GetEventReceivedEvent()->RemoveListener(&paints);
}

TEST_F(CWidgetBaseTest, StateBeforeAndAfterTheWindow)
{
    CTestWidget child;
    EXPECT_EQ(child.GetSize(), Zorvik::Core::C2DSize(0, 0)) << "never given";
    child.SetPosition(Zorvik::Core::C2DPoint(5, 6));
    CNotificationCounter visibility;
    child.GetVisibilityChangedEvent()->AddListener(&visibility);
    child.Show(false);
    EXPECT_EQ(visibility.count, 1) << "no window, still the event";
    child.Show(true);

    ASSERT_TRUE(child.Create(top, 5, 6, 40, 30));
    // The result tells whether the widget moved, so a position it already has gives false.
    EXPECT_FALSE(child.SetPosition(Zorvik::Core::C2DPoint(5, 6))) << "already there";
    EXPECT_TRUE(child.SetPosition(Zorvik::Core::C2DPoint(7, 8)));
    EXPECT_EQ(child.GetPosition(), Zorvik::Core::C2DPoint(7, 8));
    EXPECT_EQ(child.GetSize(), Zorvik::Core::C2DSize(40, 30));

    CNotificationCounter opacity;
    child.GetOpacityChangedEvent()->AddListener(&opacity);
    // Opacity is clamped to 0..1 before it is compared with the current value. 1.7 becomes 1.0, no
    // change; -0.2 becomes 0.0, one event; -1.0 becomes 0.0 again, no event.
    child.SetOpacity(1.7f);
    EXPECT_EQ(child.GetOpacity(), 1.0f);
    EXPECT_EQ(opacity.count, 0) << "1.0 was the value";
    child.SetOpacity(-0.2f);
    EXPECT_EQ(child.GetOpacity(), 0.0f);
    child.SetOpacity(-1.0f);
    EXPECT_EQ(opacity.count, 1);

    child.Show(false);
    EXPECT_FALSE(child.IsVisible());
    // The third event: two came from the Show calls without a window and one from hiding it just
    // now.
    EXPECT_EQ(visibility.count, 3);
    child.SetTabStop(true);
    EXPECT_TRUE(child.IsTabStop());
    EXPECT_EQ(child.GetParent(), &root);
    EXPECT_EQ(GetWidgetOfWindow(child.GetSystemObject()), &child);
    EXPECT_FALSE(IsSystemWindowVisible(child.GetSystemObject())) << "through the widget";
    child.SetSize(Zorvik::Core::C2DSize(20, 10));
    EXPECT_EQ(GetWindowSize(child.GetSystemObject()), Zorvik::Core::C2DSize(20, 10));

    CNotificationCounter destroyed;
    child.GetDestroyEvent()->AddListener(&destroyed);
    // Kept apart because the widget drops its handle while the window is destroyed, and the handle
    // is still needed for the last check.
    Platform::HWND window = child.GetSystemObject();
    Platform::DestroyWindow(window);
    EXPECT_EQ(destroyed.count, 1);
    EXPECT_FALSE(child.IsCreated()) << "WM_NCDESTROY lets go of the window";
    EXPECT_FALSE(IsWidgetWindow(window));
}

TEST_F(CWidgetBaseTest, ATabStopSetBeforeTheWindowHoldsOnceItExists)
{
    struct CCase {
        bool tabStop;
        Platform::DWORD createdWith;
    };
    // Asked for on a window made without one, and refused on a window made with one.
    for (const CCase& row : {CCase{true, 0u}, CCase{false, Platform::WS_TABSTOP}}) {
        CTestWidget child;
        child.SetTabStop(row.tabStop);
        EXPECT_EQ(child.IsTabStop(), row.tabStop) << "stored while there is no window";
        // The style passed here contradicts the stored wish in both rows, so the creation has to
        // correct it.
        ASSERT_TRUE(child.Create(top, 0, 0, 20, 20, Platform::WS_CHILD | Platform::WS_VISIBLE | row.createdWith));
        EXPECT_EQ(child.IsTabStop(), row.tabStop);
        // Read from the window as well, since the widget's own answer could come from its stored
        // value.
        const auto style = static_cast<Platform::DWORD>(Platform::GetWindowLong(child.GetSystemObject(), Platform::GWL_STYLE));
        EXPECT_EQ((style & Platform::WS_TABSTOP) != 0, row.tabStop);
    }
}

// A timer can be added without a window and starts when one is created. Adding the same command
// again changes its period and does not add a second timer.
TEST_F(CWidgetBaseTest, TimersStartWithTheWindowAtTheirLatestPeriod)
{
    CTestWidget child;
    CFunctionCommand tick;
    child.GetTimerProvider()->AddTimer(100, &tick);
    ASSERT_TRUE(child.Create(top, 0, 0, 10, 10));
    child.GetTimerProvider()->AddTimer(300, &tick);
    // At 150 ms a period of 100 would have fired already, while 300 has not; the next 150 complete
    // it.
    driver.AdvanceClock(150);
    driver.PumpUntilIdle();
    EXPECT_EQ(tick.runs, 0) << "the second period replaced the first";
    driver.AdvanceClock(150);
    driver.PumpUntilIdle();
    EXPECT_EQ(tick.runs, 1);

    // Destroying the window ends the system timer but not the entry in the provider, so the new
    // window starts it again without another AddTimer.
    Platform::DestroyWindow(child.GetSystemObject());
    ASSERT_TRUE(child.Create(top, 0, 0, 10, 10));
    driver.AdvanceClock(150);
    driver.PumpUntilIdle();
    EXPECT_EQ(tick.runs, 1) << "re-armed at the latest period, not the first";
    driver.AdvanceClock(150);
    driver.PumpUntilIdle();
    EXPECT_EQ(tick.runs, 2);

    CFunctionCommand stranger;
    // A timer id is the address of its command. The widget has to find the id among its own timers
    // before running it, as a message can carry any value.
    Platform::SendMessage(child.GetSystemObject(), Platform::WM_TIMER, reinterpret_cast<Platform::WPARAM>(&stranger), 0);
    EXPECT_EQ(stranger.runs, 0) << "an id that is no registered command runs nothing";
    std::atomic<int> deleted{0};
    // The command was never added, yet the true still has it deleted.
    child.GetTimerProvider()->RemoveTimer(new CFunctionCommand({}, &deleted), true);
    EXPECT_EQ(deleted, 1);
    // tick is destroyed before child, so the provider must drop it here.
    child.GetTimerProvider()->RemoveTimer(&tick, false);
}

TEST_F(CWidgetBaseTest, WidgetIteratorWithoutAdoptSkipsForeignChildren)
{
    // Foreign windows and widgets alternate, so the iterator has to skip one both at the start and
    // between two widgets.
    Platform::CreateForeignWindow(top, Platform::WS_CHILD | Platform::WS_VISIBLE, 0, 0, 5, 5);
    CTestWidget first;
    ASSERT_TRUE(first.Create(top, 0, 0, 5, 5));
    Platform::CreateForeignWindow(top, Platform::WS_CHILD | Platform::WS_VISIBLE, 0, 0, 5, 5);
    CTestWidget second;
    ASSERT_TRUE(second.Create(top, 0, 0, 5, 5));
    std::unique_ptr<Zorvik::Containers::IIterator<IWidget>> children(root.CreateChildrenIterator(false));
    EXPECT_TRUE(children->IsAtEnd()) << "it starts at the end";
    std::vector<IWidget*> visited;
    for (children->MoveToBegin(); !children->IsAtEnd(); children->MoveNext())
        visited.push_back(children->GetItem());
    EXPECT_EQ(visited, (std::vector<IWidget*>{&first, &second})) << "lowest first";
    // Used directly, the iterator also walks the other way, from the topmost widget down.
    CWidgetIterator downwards(root, false);
    downwards.MoveToFirst();
    EXPECT_EQ(downwards.GetItem(), &second);
    downwards.MoveToNextBelow();
    EXPECT_EQ(downwards.GetItem(), &first);
    downwards.MoveToNextBelow();
    EXPECT_TRUE(downwards.IsAtEnd());
}

// Only a window's thread destroys it. A widget destroyed on another thread (a host deleting a
// plug-in while its editor is open on the editor thread) lets go of its window at once, and
// the window's thread destroys the window at its next turn without reaching the widget.
TEST_F(CWidgetBaseTest, AWidgetDestroyedOnAnotherThreadLetsGoOfItsWindowWhichItsOwnThreadDestroys)
{
    auto widget = std::make_unique<CTestWidget>();
    // The first promise passes the window's handle to the main thread; the second holds the owner
    // back, without handling messages, until the widget is deleted.
    std::promise<Platform::HWND> created;
    std::promise<void> gone;
    std::thread owner([&] {
        const Platform::HWND parent = Platform::CreateWindowEx(0, CTestWidget::ClassName, "", Platform::WS_VISIBLE, 0, 0,
                                                               100, 100, nullptr, nullptr, nullptr, nullptr);
        const Platform::HWND window = widget->Create(parent, 10, 10, 50, 50) ? widget->GetSystemObject() : nullptr;
        created.set_value(window);
        gone.get_future().wait();
        // The request to close has waited in this thread's queue; by now the widget no longer
        // exists, so handling it must not touch the widget.
        Platform::ProcessPendingMessages();
        EXPECT_NE(window, nullptr);
        EXPECT_FALSE(Platform::IsWindow(window)) << "closed at the owner's next turn";
        Platform::DestroyWindow(parent);
    });
    const Platform::HWND window = created.get_future().get();
    ASSERT_NE(window, nullptr);
    widget->DestroySystemObject();
    EXPECT_EQ(widget->GetSystemObject(), nullptr);
    EXPECT_FALSE(IsWidgetWindow(window));
    // Deleted before the owner is released, which makes any later use of the widget an access to
    // freed memory.
    widget.reset();
    gone.set_value();
    // The thread uses local variables by reference, so it has to end before they do.
    owner.join();
}

} // namespace
