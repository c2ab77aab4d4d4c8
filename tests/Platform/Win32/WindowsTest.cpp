/*
 * Checks the window calls of the Win32 layer: class registration, the life of a window and its
 * messages, stale handles, subclassing, data words, properties, and the thread and queue a window
 * belongs to. Tests mostly register a class of their own with CTestWindowClass, create windows
 * that report to a CWindowLog, then compare the log, the return values and GetLastError. A log's
 * handler sees messages as they arrive and answers one itself by returning true. Logs and the
 * variables their handlers capture are locals, so a window has to be gone before they leave scope.
 */
#include "Platform/System/Threads.h"
#include "Platform/Win32/CThreadQueues.h"
#include "Platform/Win32/LastError.h"
#include "Platform/Win32/Messages.h"
#include "TestWindow.h"

#include <gtest/gtest.h>

#include <thread>

namespace PlatformTests {
namespace {

TEST(WindowClassTest, RegistrationIsByCaseInsensitiveNameAndInstance)
{
    CTestWindowClass first("Zorvik Test Class");
    ASSERT_NE(first.GetAtom(), 0);

    WNDCLASSEX record;
    record.cbSize = sizeof record;
    record.lpfnWndProc = LoggingProcedure;
    record.hInstance = TestInstance();
    // Same instance as the first class and a name that differs only in case, so this counts as a
    // duplicate.
    record.lpszClassName = "ZORVIK TEST CLASS";
    EXPECT_EQ(RegisterClassEx(&record), 0);
    EXPECT_EQ(GetLastError(), ERROR_CLASS_ALREADY_EXISTS);

    // Another instance makes the same name a separate class with its own atom. No CTestWindowClass
    // owns this one, so the test unregisters it by hand, with the name in lower case to show that
    // the lookup ignores case there too.
    record.hInstance = reinterpret_cast<HINSTANCE>(std::uintptr_t{0x20000});
    ATOM other = RegisterClassEx(&record);
    EXPECT_NE(other, 0);
    EXPECT_NE(other, first.GetAtom());
    EXPECT_TRUE(UnregisterClass("zorvik test class", record.hInstance));

    // Name and instance are free again after the unregistering, so the size is the only thing left
    // for the call to refuse.
    record.cbSize = 48;
    EXPECT_EQ(RegisterClassEx(&record), 0);
    EXPECT_EQ(GetLastError(), ERROR_INVALID_PARAMETER);
}

TEST(WindowClassTest, UnregisteringWaitsForTheLastWindowOfTheClass)
{
    WNDCLASSEX record;
    record.cbSize = sizeof record;
    record.lpfnWndProc = DefWindowProc;
    record.hInstance = TestInstance();
    record.lpszClassName = "Unregister Test";
    ASSERT_NE(RegisterClassEx(&record), 0);
    HWND hwnd = CreateWindowEx(0, "Unregister Test", "", 0, 0, 0, 0, 0, nullptr, nullptr, TestInstance(), nullptr);
    ASSERT_NE(hwnd, nullptr);

    // A refused call has to leave the class registered: the second call, after DestroyWindow,
    // succeeds, and only the third finds no class. The two failures are told apart by their error
    // codes.
    EXPECT_FALSE(UnregisterClass("Unregister Test", TestInstance()));
    EXPECT_EQ(GetLastError(), ERROR_CLASS_HAS_WINDOWS);
    DestroyWindow(hwnd);
    EXPECT_TRUE(UnregisterClass("Unregister Test", TestInstance()));
    EXPECT_FALSE(UnregisterClass("Unregister Test", TestInstance()));
    EXPECT_EQ(GetLastError(), ERROR_CLASS_DOES_NOT_EXIST);
}

TEST(WindowTest, CreationAndDestructionSendTheirMessagesInOrder)
{
    CTestWindowClass windowClass("Lifecycle Test");
    CWindowLog parentLog;
    CWindowLog childLog;
    HWND parent = windowClass.Create(&parentLog);
    ASSERT_NE(parent, nullptr);
    HWND child = windowClass.Create(&childLog, parent, WS_CHILD);
    ASSERT_NE(child, nullptr);
    EXPECT_EQ(GetParent(child), parent);
    // Compared after the child was created, so the exact list also shows that creating a child
    // adds nothing to the parent's log.
    EXPECT_EQ(parentLog.GetMessages(), (std::vector<UINT>{WM_NCCREATE, WM_CREATE}));
    // Both messages carry the same structure. Only the addresses are compared, as the structure is
    // meant for the time of the creation call.
    auto* create = reinterpret_cast<CREATESTRUCT*>(parentLog.GetReceived()[1].lParam);
    EXPECT_EQ(create, reinterpret_cast<CREATESTRUCT*>(parentLog.GetReceived()[0].lParam));

    // One list filled from both windows, because two separate logs could not show how their
    // messages interleave. The handler returns false, so it only watches and the messages take
    // their normal course.
    std::vector<std::pair<HWND, UINT>> order;
    auto record = [&](HWND hwnd, UINT message, WPARAM, LPARAM, LRESULT&) {
        if (message == WM_DESTROY || message == WM_NCDESTROY)
            order.emplace_back(hwnd, message);
        return false;
    };
    parentLog.handler = record;
    childLog.handler = record;
    EXPECT_TRUE(DestroyWindow(parent));

    // WM_DESTROY runs from the parent down and WM_NCDESTROY from the child up: the parent hears
    // first, while its child still exists, and finishes last.
    std::vector<std::pair<HWND, UINT>> expected{
        {parent, WM_DESTROY}, {child, WM_DESTROY}, {child, WM_NCDESTROY}, {parent, WM_NCDESTROY}};
    EXPECT_EQ(order, expected);
    EXPECT_TRUE(parentLog.GetReceived().back().isWindowDuringCall) << "still a window during WM_NCDESTROY";
    EXPECT_FALSE(IsWindow(parent));
    EXPECT_FALSE(IsWindow(child));
    EXPECT_FALSE(DestroyWindow(parent));
    EXPECT_EQ(GetLastError(), ERROR_INVALID_WINDOW_HANDLE);
}

TEST(WindowTest, StaleHandlesNeverReachALaterWindow)
{
    CTestWindowClass windowClass("Stale Handle Test");
    CWindowLog firstLog;
    HWND first = windowClass.Create(&firstLog);
    DestroyWindow(first);

    CWindowLog secondLog;
    HWND second = windowClass.Create(&secondLog);
    ASSERT_NE(second, nullptr);
    // The first window is gone, yet its handle value is not given to the next one. The calls below
    // rely on that to fail instead of reaching the second window.
    EXPECT_NE(second, first);
    EXPECT_FALSE(IsWindow(first));
    // Drops the creation messages, so an empty log at the end proves that no call with the old
    // handle reached this window.
    secondLog.Clear();
    EXPECT_EQ(SendMessage(first, WM_APP, 0, 0), 0);
    EXPECT_FALSE(PostMessage(first, WM_APP, 0, 0));
    EXPECT_EQ(SetWindowLongPtr(first, GWLP_USERDATA, 5), 0);
    EXPECT_EQ(GetWindowThreadProcessId(first, nullptr), 0u);
    EXPECT_TRUE(secondLog.GetReceived().empty());
    DestroyWindow(second);
}

TEST(WindowTest, CreationFailures)
{
    CTestWindowClass windowClass("Failure Test");
    struct Row {
        const char* shows;
        UINT refusedMessage;
        LRESULT refusal;
    } rows[] = {
        {"WM_NCCREATE answering false", WM_NCCREATE, 0},
        {"WM_CREATE answering -1", WM_CREATE, -1},
    };
    for (const Row& row : rows) {
        CWindowLog log;
        // A refused creation returns null, so the handler is the only place where the test can
        // learn the handle.
        HWND created = nullptr;
        log.handler = [&](HWND hwnd, UINT message, WPARAM, LPARAM, LRESULT& answer) {
            created = hwnd;
            answer = row.refusal;
            return message == row.refusedMessage;
        };
        EXPECT_EQ(windowClass.Create(&log), nullptr) << row.shows;
        EXPECT_FALSE(IsWindow(created)) << row.shows;
        // Both refusals end in WM_NCDESTROY, so a procedure that frees its data there also does so
        // when creation fails.
        EXPECT_EQ(log.GetMessages().back(), WM_NCDESTROY) << row.shows;
    }

    EXPECT_EQ(CreateWindowEx(0, "No Such Class", "", 0, 0, 0, 0, 0, nullptr, nullptr, TestInstance(), nullptr),
              nullptr);
    EXPECT_EQ(GetLastError(), ERROR_CANNOT_FIND_WND_CLASS);
    // A destroyed window cannot serve as parent, and a WS_CHILD window cannot do without one.
    HWND dead = windowClass.Create(nullptr);
    DestroyWindow(dead);
    EXPECT_EQ(windowClass.Create(nullptr, dead, WS_CHILD), nullptr);
    EXPECT_EQ(GetLastError(), ERROR_INVALID_WINDOW_HANDLE);
    EXPECT_EQ(windowClass.Create(nullptr, nullptr, WS_CHILD), nullptr);
}

TEST(WindowTest, MessageOnlyWindowHasNoParent)
{
    CTestWindowClass windowClass("Message Only Test");
    CWindowLog log;
    // HWND_MESSAGE is a special value in the parent argument and names no window, so GetParent has
    // nothing to return.
    HWND hwnd = windowClass.Create(&log, HWND_MESSAGE);
    ASSERT_NE(hwnd, nullptr);
    EXPECT_EQ(GetParent(hwnd), nullptr);
    DWORD process = 0;
    EXPECT_EQ(GetWindowThreadProcessId(hwnd, &process), GetCurrentThreadId());
    EXPECT_EQ(process, GetCurrentProcessId());
    DestroyWindow(hwnd);
}

// Passes each message on to the procedure stored as a property of the window. For WM_APP it adds
// 100 to the answer, so a result shows whether both procedures ran: 7 from the log's handler
// becomes 107.
LRESULT SubclassProcedure(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    auto previous = reinterpret_cast<WNDPROC>(GetProp(hwnd, "previous procedure"));
    if (message == WM_APP)
        return 100 + CallWindowProc(previous, hwnd, message, wParam, lParam);
    return CallWindowProc(previous, hwnd, message, wParam, lParam);
}

TEST(WindowTest, SubclassingChainsToThePreviousProcedure)
{
    CTestWindowClass windowClass("Subclass Test");
    CWindowLog log;
    log.handler = [](HWND, UINT message, WPARAM wParam, LPARAM, LRESULT& answer) {
        answer = static_cast<LRESULT>(wParam);
        return message == WM_APP;
    };
    HWND hwnd = windowClass.Create(&log);
    // The new procedure reads the property set two statements below, so no message may reach the
    // window in between. The property is stored with capitals and read without them, which works
    // because names ignore case.
    LONG_PTR previous = SetWindowLongPtr(hwnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(SubclassProcedure));
    EXPECT_EQ(previous, reinterpret_cast<LONG_PTR>(LoggingProcedure));
    SetProp(hwnd, "Previous Procedure", reinterpret_cast<HANDLE>(previous));

    EXPECT_EQ(SendMessage(hwnd, WM_APP, 7, 0), 107);
    EXPECT_EQ(GetWindowLongPtr(hwnd, GWLP_WNDPROC), reinterpret_cast<LONG_PTR>(SubclassProcedure));
    // With the old procedure back, the same message yields the plain 7.
    SetWindowLongPtr(hwnd, GWLP_WNDPROC, previous);
    EXPECT_EQ(SendMessage(hwnd, WM_APP, 7, 0), 7);
    DestroyWindow(hwnd);
}

TEST(WindowTest, DataWordsAndExtraBytes)
{
    // Room for two values, addressed by byte offset: 0 and sizeof(LONG_PTR). Negative indexes such
    // as GWLP_USERDATA select the window's own words instead.
    CTestWindowClass windowClass("Data Word Test", 2 * sizeof(LONG_PTR));
    HWND hwnd = windowClass.Create(nullptr, nullptr, WS_DISABLED);
    EXPECT_EQ(GetWindowLongPtr(hwnd, GWL_STYLE), static_cast<LONG_PTR>(WS_DISABLED));
    EXPECT_EQ(GetWindowLongPtr(hwnd, GWLP_HINSTANCE), reinterpret_cast<LONG_PTR>(TestInstance()));

    // The setter returns the value it replaces, hence 0 first and 42 next.
    EXPECT_EQ(SetWindowLongPtr(hwnd, GWLP_USERDATA, 42), 0);
    EXPECT_EQ(SetWindowLongPtr(hwnd, GWLP_USERDATA, 43), 42);
    EXPECT_EQ(SetWindowLongPtr(hwnd, sizeof(LONG_PTR), -9), 0);
    EXPECT_EQ(GetWindowLongPtr(hwnd, sizeof(LONG_PTR)), -9);
    EXPECT_EQ(GetWindowLongPtr(hwnd, 0), 0);

    // 0 is also a valid stored value, so the last error is cleared first and tells a failure from
    // a stored zero.
    SetLastError(0);
    EXPECT_EQ(GetWindowLongPtr(hwnd, 2 * sizeof(LONG_PTR)), 0) << "past the extra bytes";
    EXPECT_EQ(GetLastError(), ERROR_INVALID_INDEX);
    SetLastError(0);
    EXPECT_EQ(SetWindowLongPtr(hwnd, -100, 1), 0);
    EXPECT_EQ(GetLastError(), ERROR_INVALID_INDEX);
    SetWindowLongPtr(hwnd, GWLP_USERDATA, 0);
    DestroyWindow(hwnd);
}

TEST(WindowTest, PropertiesLiveWithTheWindow)
{
    CTestWindowClass windowClass("Property Test");
    HWND hwnd = windowClass.Create(nullptr);
    int a = 0;
    int b = 0;
    EXPECT_TRUE(SetProp(hwnd, "Marker", &a));
    EXPECT_EQ(GetProp(hwnd, "MARKER"), &a);
    // A name in other case replaces the value instead of adding a second property, so one
    // RemoveProp yields &b and leaves nothing behind.
    EXPECT_TRUE(SetProp(hwnd, "marker", &b));
    EXPECT_EQ(RemoveProp(hwnd, "Marker"), &b);
    EXPECT_EQ(GetProp(hwnd, "Marker"), nullptr);
    EXPECT_EQ(RemoveProp(hwnd, "Marker"), nullptr);

    SetProp(hwnd, "Marker", &a);
    DestroyWindow(hwnd);
    EXPECT_EQ(GetProp(hwnd, "Marker"), nullptr);
    EXPECT_FALSE(SetProp(hwnd, "Marker", &a));
}

TEST(WindowThreadTest, OnlyTheOwningThreadDestroysAWindow)
{
    CTestWindowClass windowClass("Owner Test");
    HWND hwnd = windowClass.Create(nullptr);
    // Both start with values the test does not expect, so the checks fail if the thread does not
    // write them.
    bool destroyed = true;
    DWORD error = 0;
    std::thread other([&] {
        destroyed = DestroyWindow(hwnd);
        // The last error belongs to the thread that made the call, so it has to be read here and
        // not after the join.
        error = GetLastError();
    });
    other.join();
    EXPECT_FALSE(destroyed);
    EXPECT_EQ(error, ERROR_ACCESS_DENIED);
    EXPECT_TRUE(IsWindow(hwnd));
    DestroyWindow(hwnd);
}

TEST(WindowThreadTest, AThreadThatEndsDestroysItsWindowsOnItself)
{
    CTestWindowClass windowClass("Thread End Test");
    CWindowLog log;
    DWORD destroyingThread = 0;
    log.handler = [&](HWND, UINT message, WPARAM, LPARAM, LRESULT&) {
        if (message == WM_DESTROY)
            destroyingThread = GetCurrentThreadId();
        return false;
    };
    HWND hwnd = nullptr;
    DWORD creator = 0;
    // The thread returns without destroying its window. The end of the thread has to do it, before
    // join returns, and WM_DESTROY has to arrive on that same thread.
    std::thread other([&] {
        hwnd = windowClass.Create(&log);
        creator = GetCurrentThreadId();
    });
    other.join();
    EXPECT_FALSE(IsWindow(hwnd));
    EXPECT_EQ(destroyingThread, creator);
    EXPECT_EQ(log.GetMessages().back(), WM_NCDESTROY);
}

// A host's thread that stays after the editor it showed closed keeps no queue (nor its wake-up
// descriptor) of the module, unless something still waits in it.
TEST(WindowThreadTest, AThreadThatStaysGivesItsQueueUpWithItsLastWindowUnlessSomethingWaits)
{
    CTestWindowClass windowClass("Queue Release Test");
    CWindowLog log;
    CThreadQueues& queues = CThreadQueues::GetInstance();
    std::thread([&] {
        const DWORD self = GetCurrentThreadId();
        HWND parent = windowClass.Create(&log);
        HWND child = windowClass.Create(&log, parent, WS_CHILD);
        ASSERT_NE(child, nullptr);
        DestroyWindow(child);
        EXPECT_NE(queues.Find(self), nullptr) << "a window is left";
        DestroyWindow(parent);
        EXPECT_EQ(queues.Find(self), nullptr) << "the last window went";

        // A timer without a window belongs to the thread's queue, so it outlives the window
        // created and destroyed next, whose end would otherwise give the queue up.
        const UINT_PTR timer = SetTimer(nullptr, 0, 1000, nullptr);
        DestroyWindow(windowClass.Create(&log));
        EXPECT_NE(queues.Find(self), nullptr) << "a timer waits";
        KillTimer(nullptr, timer);
        // No window ends at this point, so the release is asked for explicitly. The posted message
        // holds the queue until PeekMessage removes it, and the second request then succeeds.
        PostThreadMessage(self, WM_USER, 0, 0);
        queues.ReleaseIdleQueues();
        EXPECT_NE(queues.Find(self), nullptr) << "a message waits";
        MSG msg;
        EXPECT_TRUE(PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE));
        queues.ReleaseIdleQueues();
        EXPECT_EQ(queues.Find(self), nullptr) << "nothing waits any more";
    }).join();
}

} // namespace
} // namespace PlatformTests
