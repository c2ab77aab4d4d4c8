/*
 * Tests sends, posts, timers and window destruction that cross from one thread to another. Several
 * tests run a CPumpingThread, which owns a window and dispatches its messages, while the test's
 * own thread sends, posts, destroys or moves the clock. Handlers run on the thread that owns the
 * window, so what they observe comes back through atomics and promises. The window class, the log
 * and whatever the handler captures are declared before the worker, whose destructor joins the
 * thread that still uses them.
 */
#include "Platform/Backends/Headless/CHeadlessDriver.h"
#include "Platform/System/Threads.h"
#include "Platform/Win32/Messages.h"
#include "TestWindow.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <future>
#include <thread>

namespace PlatformTests {
namespace {

using Platform::Headless::CHeadlessDriver;

// A thread that owns one window of the test class and pumps with GetMessage until WM_QUIT.
class CPumpingThread {
public:
    // Returns only once the window exists and setUp has run on the new thread. That is why the
    // thread may use windowClass and setUp by reference, and why a timer set in setUp is already
    // running when the caller goes on.
    CPumpingThread(const CTestWindowClass& windowClass, CWindowLog* log, HWND parent = nullptr,
                   std::function<void(HWND)> setUp = nullptr)
    {
        std::promise<void> ready;
        m_thread = std::thread([&, log, parent] {
            m_id = GetCurrentThreadId();
            m_hwnd = windowClass.Create(log, parent, parent != nullptr ? WS_CHILD : 0);
            if (setUp)
                setUp(m_hwnd);
            // The identifier and the window handle are written before this, so the getters can
            // read them without a lock once the constructor has returned.
            ready.set_value();
            MSG msg;
            while (GetMessage(&msg, nullptr, 0, 0) > 0)
                DispatchMessage(&msg);
        });
        ready.get_future().wait();
    }

    ~CPumpingThread()
    {
        // WM_QUIT makes GetMessage return 0 and ends the loop; without it the join below would
        // wait forever.
        PostThreadMessage(m_id, WM_QUIT, 0, 0);
        m_thread.join();
    }

    HWND GetWindow() const
    {
        return m_hwnd;
    }

    DWORD GetId() const
    {
        return m_id;
    }

private:
    // The thread starts in the constructor's body, after the initializers of the two members below
    // have run, so these cannot overwrite what the thread stores.
    std::thread m_thread;
    DWORD m_id = 0;
    HWND m_hwnd = nullptr;
};

TEST(CrossThreadMessagesTest, SendWaitsForTheOwnerToPump)
{
    CTestWindowClass windowClass("Cross Send Test");
    CWindowLog log;
    std::atomic<DWORD> handlingThread{0};
    log.handler = [&](HWND, UINT message, WPARAM wParam, LPARAM, LRESULT& answer) {
        handlingThread = GetCurrentThreadId();
        // The answer is filled in for whatever message arrives, but the handler returns true only
        // for WM_APP, where 41 becomes 42.
        answer = static_cast<LRESULT>(wParam + 1);
        return message == WM_APP;
    };
    HWND hwnd = windowClass.Create(&log);
    // Taken here because the same call inside the sender's lambda would give the sender's
    // identifier.
    DWORD self = GetCurrentThreadId();

    std::atomic<LRESULT> result{0};
    std::thread sender([&] {
        result = SendMessage(hwnd, WM_APP, 41, 0);
        // Posted only after the send has been answered; it ends the loop below.
        PostThreadMessage(self, WM_APP + 2, 0, 0);
    });
    MSG msg;
    // The sent message is handled inside GetMessage, so this loop has to run before the join.
    // Joining first would leave each thread waiting for the other.
    while (GetMessage(&msg, nullptr, 0, 0) > 0 && msg.message != WM_APP + 2)
        DispatchMessage(&msg);
    sender.join();

    EXPECT_EQ(result.load(), 42);
    EXPECT_EQ(handlingThread.load(), self);
    DestroyWindow(hwnd);
}

// Senders come and go while the owner pumps: every send is answered (no wake-up is lost) and a
// sender's thread may end right after its answer while the owner is still leaving the send.
TEST(CrossThreadMessagesTest, SendsFromShortLivedThreadsAreAllAnswered)
{
    CTestWindowClass windowClass("Many Senders Test");
    CWindowLog log;
    std::atomic<int> handled{0};
    log.handler = [&](HWND, UINT message, WPARAM wParam, LPARAM, LRESULT& answer) {
        if (message != WM_APP)
            return false;
        ++handled;
        answer = static_cast<LRESULT>(wParam * 2);
        return true;
    };
    CPumpingThread owner(windowClass, &log);
    constexpr int rounds = 10;
    constexpr int senders = 4;
    constexpr int sends = 50;
    std::atomic<int> wrongAnswers{0};
    for (int round = 0; round < rounds; ++round) {
        std::thread threads[senders];
        for (int t = 0; t < senders; ++t)
            threads[t] = std::thread([&, t] {
                for (int i = 0; i < sends; ++i) {
                    // The value is different for each send of a round: thread 3 in its step 7
                    // sends 3007 and must get 6014 back. An answer handed to the wrong sender
                    // therefore shows.
                    const WPARAM value = static_cast<WPARAM>(t * 1000 + i);
                    // Mixes queued messages in with the sends. The handler ignores WM_APP + 1, so
                    // these do not change the count.
                    if (i % 8 == 0)
                        PostMessage(owner.GetWindow(), WM_APP + 1, value, 0);
                    if (SendMessage(owner.GetWindow(), WM_APP, value, 0) != static_cast<LRESULT>(value * 2))
                        ++wrongAnswers;
                }
            });
        // Joining in each round makes the senders' threads end while the owner keeps pumping.
        for (std::thread& thread : threads)
            thread.join();
    }
    EXPECT_EQ(wrongAnswers.load(), 0);
    // 10 rounds of 4 threads with 50 sends each make 2000.
    EXPECT_EQ(handled.load(), rounds * senders * sends);
}

TEST(CrossThreadMessagesTest, AWaitingSenderServesSendsMadeToItsOwnWindows)
{
    CTestWindowClass windowClass("Nested Send Test");
    CWindowLog mainLog;
    mainLog.handler = [](HWND, UINT message, WPARAM wParam, LPARAM, LRESULT& answer) {
        answer = static_cast<LRESULT>(wParam * 10);
        return message == WM_APP + 1;
    };
    HWND mainWindow = windowClass.Create(&mainLog);

    CWindowLog workerLog;
    workerLog.handler = [&](HWND, UINT message, WPARAM wParam, LPARAM, LRESULT& answer) {
        if (message != WM_APP)
            return false;
        // Runs on the worker while the main thread is still blocked in its own SendMessage. The
        // main thread has to serve this nested send while it waits, or both would hang. A wParam
        // of 4 comes back as 40 from the main window and as 41 from here.
        answer = SendMessage(mainWindow, WM_APP + 1, wParam, 0) + 1;
        return true;
    };
    CPumpingThread worker(windowClass, &workerLog);

    EXPECT_EQ(SendMessage(worker.GetWindow(), WM_APP, 4, 0), 41);
    DestroyWindow(mainWindow);
}

TEST(CrossThreadMessagesTest, PostedMessagesWakeTheOwningThread)
{
    CTestWindowClass windowClass("Cross Post Test");
    CWindowLog log;
    std::promise<WPARAM> received;
    log.handler = [&](HWND, UINT message, WPARAM wParam, LPARAM, LRESULT&) {
        // A promise accepts one value and throws on a second, so this also relies on WM_APP
        // arriving just once.
        if (message == WM_APP)
            received.set_value(wParam);
        return false;
    };
    CPumpingThread worker(windowClass, &log);
    EXPECT_TRUE(PostMessage(worker.GetWindow(), WM_APP, 9, 0));
    EXPECT_EQ(received.get_future().get(), 9u);
}

// A window that goes while another thread posts to it leaves nothing queued for itself,
// whichever comes first, and a post that came too late says so.
TEST(CrossThreadMessagesTest, PostsRacingAWindowsDestructionLeaveNothingQueued)
{
    CTestWindowClass windowClass("Racing Post Test");
    const HWND doomed = windowClass.Create(nullptr);
    const HWND other = windowClass.Create(nullptr);
    std::promise<void> posting;
    std::atomic<bool> destroyed = false;
    std::thread poster([&] {
        int afterwards = 0;
        bool announced = false;
        // Posts until well after the window went; each post after that fails.
        while (afterwards < 100) {
            // Read before the post: if it were read afterwards, a post that succeeded just before
            // the destruction could be taken for a late one.
            const bool late = destroyed.load();
            const bool posted = PostMessage(doomed, WM_APP, 0, 0);
            if (late) {
                EXPECT_FALSE(posted);
                ++afterwards;
            }
            if (!announced) {
                // Lets the main thread go on to destroy the window once at least one post was
                // made; the flag keeps the promise from being set twice.
                posting.set_value();
                announced = true;
            }
        }
    });
    posting.get_future().wait();
    // A marker for a window that stays. It must be the one message left in the queue at the end,
    // which shows that only the destroyed window's messages were dropped.
    PostMessage(other, WM_APP, 7, 0);
    DestroyWindow(doomed);
    // Set only after DestroyWindow has returned, so a poster that reads true is certain to post to
    // a window that is gone.
    destroyed = true;
    poster.join();

    MSG msg;
    ASSERT_TRUE(PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE));
    EXPECT_EQ(msg.hwnd, other);
    EXPECT_EQ(msg.wParam, 7u);
    EXPECT_FALSE(PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE)) << "a message for the window that went";
    DestroyWindow(other);
}

TEST(CrossThreadMessagesTest, AdvancingTheVirtualClockWakesAWaitingTimer)
{
    CHeadlessDriver driver;
    CTestWindowClass windowClass("Virtual Timer Test");
    CWindowLog log;
    std::promise<std::uint64_t> fired;
    log.handler = [&](HWND hwnd, UINT message, WPARAM, LPARAM, LRESULT&) {
        if (message == WM_TIMER) {
            // The timer would otherwise repeat, and a second WM_TIMER would set the promise again.
            KillTimer(hwnd, 1);
            fired.set_value(GetTickCount64());
        }
        return false;
    };
    // The virtual clock moves only when the driver advances it, so the worker sets its timer at
    // this same time and it falls due at exactly start + 50.
    std::uint64_t start = GetTickCount64();
    CPumpingThread worker(windowClass, &log, nullptr, [](HWND hwnd) { SetTimer(hwnd, 1, 50, nullptr); });
    // The worker is by now waiting in GetMessage or about to; advancing the clock from this thread
    // has to wake it.
    driver.AdvanceClock(50);
    EXPECT_EQ(fired.get_future().get(), start + 50);
}

TEST(CrossThreadMessagesTest, RealClockTimersFireOnTheirOwn)
{
    CHeadlessDriver driver(CHeadlessDriver::EClock::Real);
    CTestWindowClass windowClass("Real Timer Test");
    CWindowLog log;
    std::promise<void> fired;
    log.handler = [&](HWND hwnd, UINT message, WPARAM, LPARAM, LRESULT&) {
        if (message == WM_TIMER) {
            KillTimer(hwnd, 1);
            fired.set_value();
        }
        return false;
    };
    CPumpingThread worker(windowClass, &log, nullptr, [](HWND hwnd) { SetTimer(hwnd, 1, 10, nullptr); });
    // A hang bound, generous for a loaded machine under the thread sanitizer.
    EXPECT_EQ(fired.get_future().wait_for(std::chrono::seconds(60)), std::future_status::ready)
        << "a 10 ms timer fires on the real clock with no one advancing it";
}

TEST(CrossThreadMessagesTest, DestroyingAParentDestroysAChildOfAnotherThreadOnThatThread)
{
    CTestWindowClass windowClass("Cross Child Test");
    HWND parent = windowClass.Create(nullptr);
    CWindowLog childLog;
    std::atomic<DWORD> destroyingThread{0};
    childLog.handler = [&](HWND, UINT message, WPARAM, LPARAM, LRESULT&) {
        if (message == WM_DESTROY)
            destroyingThread = GetCurrentThreadId();
        return false;
    };
    CPumpingThread worker(windowClass, &childLog, parent);
    HWND child = worker.GetWindow();
    ASSERT_EQ(GetParent(child), parent);

    // The child's WM_DESTROY has to be handled on the worker's thread before this call returns,
    // since the checks below read the outcome without waiting.
    EXPECT_TRUE(DestroyWindow(parent));
    EXPECT_FALSE(IsWindow(child));
    EXPECT_EQ(destroyingThread.load(), worker.GetId());
}

TEST(CrossThreadMessagesTest, ASendToAThreadThatEndsReturnsZero)
{
    CTestWindowClass windowClass("Ending Thread Test");
    std::promise<HWND> created;
    std::promise<void> end;
    std::thread owner([&] {
        // This thread creates its window and then waits without pumping, so it does not answer a
        // message sent to the window.
        created.set_value(windowClass.Create(nullptr));
        end.get_future().wait();
    });
    HWND hwnd = created.get_future().get();
    // The send may come before the owner ends, and is then released by that end, or after it, when
    // the window is already gone. The result is 0 either way.
    std::thread sender([&] { EXPECT_EQ(SendMessage(hwnd, WM_APP, 0, 0), 0); });
    end.set_value();
    owner.join();
    sender.join();
    EXPECT_FALSE(IsWindow(hwnd));
}

} // namespace
} // namespace PlatformTests
