/*
 * Tests the message queue and the timers of a single thread: filters and order, dispatch, the quit
 * request, and WM_TIMER on the driver's virtual clock. The fixture supplies two windows with a log
 * each. The tests post to them, then either take messages one by one to inspect them or let
 * ProcessPendingMessages or PumpUntilIdle dispatch them. The queue belongs to the thread and not
 * to the fixture, so the fixture empties it at the end to leave nothing for the next test.
 */
#include "Platform/Backends/Headless/CHeadlessDriver.h"
#include "Platform/System/Clock.h"
#include "Platform/Win32/Messages.h"
#include "TestWindow.h"

#include <gtest/gtest.h>

namespace PlatformTests {
namespace {

using Platform::Headless::CHeadlessDriver;

class MessagesTest : public ::testing::Test {
protected:
    CHeadlessDriver driver;
    CTestWindowClass windowClass{"Messages Test"};
    CWindowLog logA;
    CWindowLog logB;
    // Members are initialized in the order of their declaration, so the driver, the window class
    // and the logs have to stand before the windows that need them.
    HWND a = windowClass.Create(&logA);
    HWND b = windowClass.Create(&logB);

    ~MessagesTest() override
    {
        DestroyWindow(a);
        DestroyWindow(b);
        MSG msg;
        // PeekMessage also returns true for WM_QUIT, so this removes a quit request that a test
        // left behind.
        while (PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE))
            ;
    }
};

TEST_F(MessagesTest, PeekTakesPostedMessagesInOrderThroughItsFilters)
{
    PostMessage(a, WM_APP, 1, 0);
    PostMessage(b, WM_APP, 2, 0);
    PostMessage(nullptr, WM_APP, 3, 0);
    PostMessage(a, WM_USER, 4, 0);

    const HWND threadOnly = reinterpret_cast<HWND>(LONG_PTR{-1});
    struct Row {
        const char* shows;
        HWND filter;
        UINT first, last, remove;
        WPARAM expected;
    } rows[] = {
        {"no remove leaves the first message", nullptr, 0, 0, PM_NOREMOVE, 1},
        {"a window filter skips other windows", b, 0, 0, PM_REMOVE, 2},
        {"a range skips messages outside it", nullptr, WM_USER, WM_USER, PM_REMOVE, 4},
        {"(HWND)-1 takes messages posted to the thread", threadOnly, 0, 0, PM_REMOVE, 3},
        {"the rest in order", nullptr, 0, 0, PM_REMOVE, 1},
    };
    // The rows depend on each other, since each works on the queue the previous one left. It holds
    // 1, 2, 3, 4 at first, then 1, 3, 4 once the window filter took 2, then 1, 3 after the range
    // took 4, and only 1 after the thread filter took 3.
    for (const Row& row : rows) {
        MSG msg;
        ASSERT_TRUE(PeekMessage(&msg, row.filter, row.first, row.last, row.remove)) << row.shows;
        EXPECT_EQ(msg.wParam, row.expected) << row.shows;
    }
    MSG msg;
    EXPECT_FALSE(PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE));
}

TEST_F(MessagesTest, DispatchReachesOnlyLiveWindowsOfTheThread)
{
    logA.handler = [](HWND, UINT message, WPARAM wParam, LPARAM, LRESULT& answer) {
        answer = static_cast<LRESULT>(wParam * 2);
        return message == WM_APP;
    };
    PostMessage(a, WM_APP, 21, 0);
    MSG msg;
    ASSERT_EQ(GetMessage(&msg, nullptr, 0, 0), 1);
    EXPECT_EQ(DispatchMessage(&msg), 42);

    // What was posted to a window that went is dropped with it, before and after it went.
    PostMessage(b, WM_APP, 1, 0);
    PostMessage(a, WM_APP, 2, 0);
    PostMessage(b, WM_APP, 3, 0);
    // Keeps the handle's value for the calls below, which name the window after it is destroyed.
    const HWND gone = b;
    DestroyWindow(b);
    EXPECT_FALSE(PostMessage(gone, WM_APP, 4, 0));
    ASSERT_TRUE(PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE));
    EXPECT_EQ(msg.hwnd, a);
    EXPECT_EQ(msg.wParam, 2u);
    EXPECT_FALSE(PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE));

    // A message handed to dispatch for a window that is gone reaches nothing.
    msg = MSG{gone, WM_APP, 5, 0, 0, {}};
    // Drops the messages of the window's creation and destruction, so whatever the log holds
    // afterwards would come from the dispatch.
    logB.Clear();
    EXPECT_EQ(DispatchMessage(&msg), 0);
    EXPECT_TRUE(logB.GetReceived().empty());
}

TEST_F(MessagesTest, QuitComesAfterThePostedMessages)
{
    // Requested before the post, yet it is delivered after it: the request waits until no posted
    // message is left.
    PostQuitMessage(3);
    PostMessage(a, WM_APP, 0, 0);
    MSG msg;
    EXPECT_EQ(GetMessage(&msg, nullptr, 0, 0), 1);
    EXPECT_EQ(msg.message, WM_APP);
    // GetMessage returns 0 for WM_QUIT and, as the last check shows, -1 for a window that does not
    // exist. A loop therefore has to test for more than 0.
    EXPECT_EQ(GetMessage(&msg, nullptr, 0, 0), 0);
    EXPECT_EQ(msg.message, WM_QUIT);
    EXPECT_EQ(msg.wParam, 3u);
    EXPECT_FALSE(PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE)) << "the quit request is taken once";
    EXPECT_EQ(GetMessage(&msg, reinterpret_cast<HWND>(std::uintptr_t{0x7777}), 0, 0), -1);
}

TEST_F(MessagesTest, TimersFollowTheVirtualClockWithoutCatchingUp)
{
    EXPECT_EQ(SetTimer(a, 7, 100, nullptr), 7u);
    std::uint64_t deadline = 0;
    ASSERT_TRUE(GetNextTimerDeadline(&deadline));
    EXPECT_EQ(deadline, GetTickCount64() + 100);

    MSG msg;
    driver.AdvanceClock(99);
    EXPECT_FALSE(PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE));
    driver.AdvanceClock(1);
    // Posted after the timer fell due and still taken before it.
    PostMessage(a, WM_APP, 0, 0);
    ASSERT_TRUE(PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE));
    EXPECT_EQ(msg.message, WM_APP) << "a due timer waits for the posted messages";
    ASSERT_TRUE(PeekMessage(&msg, nullptr, 0, 0, PM_NOREMOVE));
    EXPECT_EQ(msg.message, WM_TIMER);
    ASSERT_TRUE(PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE)) << "no remove left the timer due";
    EXPECT_EQ(msg.hwnd, a);
    EXPECT_EQ(msg.wParam, 7u);
    EXPECT_FALSE(PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE));

    // Three whole periods of 100 ms pass here without a message being taken.
    driver.AdvanceClock(350);
    EXPECT_TRUE(PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE));
    EXPECT_FALSE(PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE)) << "missed periods give one WM_TIMER";

    EXPECT_TRUE(KillTimer(a, 7));
    EXPECT_FALSE(KillTimer(a, 7));
    driver.AdvanceClock(1000);
    EXPECT_FALSE(PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE));
    EXPECT_FALSE(GetNextTimerDeadline(&deadline));
}

// A timer procedure is a plain function pointer and cannot capture, so the count lives outside the
// test, which resets it first.
int threadTimerCalls = 0;
void CountThreadTimer(HWND, UINT message, UINT_PTR, DWORD)
{
    if (message == WM_TIMER)
        ++threadTimerCalls;
}

TEST_F(MessagesTest, ThreadTimersGetTheirOwnIdentifiersAndProcedures)
{
    threadTimerCalls = 0;
    // With no window the system chooses the identifier, and the returned value is the one
    // KillTimer needs.
    UINT_PTR first = SetTimer(nullptr, 0, 0, CountThreadTimer);
    UINT_PTR second = SetTimer(nullptr, 0, 20, CountThreadTimer);
    ASSERT_NE(first, 0u);
    ASSERT_NE(second, 0u);
    EXPECT_NE(first, second);

    driver.AdvanceClock(10);
    EXPECT_TRUE(driver.PumpUntilIdle());
    EXPECT_EQ(threadTimerCalls, 1) << "an elapse of 0 counts as the 10 ms minimum";
    driver.AdvanceClock(10);
    EXPECT_TRUE(driver.PumpUntilIdle());
    // At 20 ms the first timer is due for the second time and the other for the first time, which
    // adds two calls to the one before.
    EXPECT_EQ(threadTimerCalls, 3);
    KillTimer(nullptr, first);
    KillTimer(nullptr, second);
}

TEST_F(MessagesTest, DestroyingAWindowEndsItsTimers)
{
    SetTimer(b, 1, 10, nullptr);
    DestroyWindow(b);
    std::uint64_t deadline = 0;
    EXPECT_FALSE(GetNextTimerDeadline(&deadline));
}

TEST_F(MessagesTest, ProcessingPendingMessagesTakesOnlyWhatWasWaiting)
{
    // Posts a new message for each one it handles, so the queue of this window does not run empty
    // while the handler is set.
    logA.handler = [](HWND hwnd, UINT message, WPARAM, LPARAM, LRESULT&) {
        if (message == WM_APP)
            PostMessage(hwnd, WM_APP, 0, 0);
        return false;
    };
    PostMessage(a, WM_APP, 0, 0);
    PostMessage(b, WM_APP, 0, 0);
    PostQuitMessage(0);
    SetTimer(a, 1, 10, nullptr);
    driver.AdvanceClock(10);

    // The message posted again during the call is left for the next one, and the quit request is
    // not counted.
    EXPECT_EQ(ProcessPendingMessages(), 3) << "two posted messages and the due timer";
    EXPECT_EQ(ProcessPendingMessages(), 1) << "the message the handler posted again";
    EXPECT_FALSE(driver.PumpUntilIdle(5)) << "a handler that always posts again never lets the thread idle";
    // Without the handler the last reposted message is simply consumed, and the thread can become
    // idle.
    logA.handler = nullptr;
    EXPECT_TRUE(driver.PumpUntilIdle());
    MSG msg;
    ASSERT_TRUE(PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE));
    EXPECT_EQ(msg.message, WM_QUIT) << "the quit request stays for the thread's own loop";
    KillTimer(a, 1);
}

} // namespace
} // namespace PlatformTests
