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
using namespace std::chrono_literals;

std::atomic<int> polls{0};

void CountPoll(HWND, UINT, UINT_PTR, DWORD)
{
    ++polls;
    polls.notify_all();
}

// Waits until more than `than` polls ran.
void AwaitPollsBeyond(int than)
{
    for (int seen = polls.load(); seen <= than; seen = polls.load())
        polls.wait(seen);
}

// A thread with a 10 ms polling timer of its own, pumping until WM_QUIT.
class CPollingThread {
public:
    CPollingThread()
    {
        std::promise<DWORD> started;
        m_thread = std::thread([&] {
            SetPollingTimer(nullptr, 0, 10, CountPoll);
            started.set_value(GetCurrentThreadId());
            MSG msg;
            while (GetMessage(&msg, nullptr, 0, 0) > 0)
                DispatchMessage(&msg);
        });
        m_id = started.get_future().get();
    }
    ~CPollingThread()
    {
        PostThreadMessage(m_id, WM_QUIT, 0, 0);
        m_thread.join();
    }
    DWORD GetId() const { return m_id; }

private:
    std::thread m_thread;
    DWORD m_id = 0;
};

// A host pacing the thread lets its polling timer sleep while nothing rings; its next call
// after a ring wakes the thread for it. Once the host stops calling, the grace passes and the
// thread polls by itself again.
TEST(PollingTimersTest, APacedThreadPollsOnlyAfterTheBellRangOrOnceThePacingLapsed)
{
    CHeadlessDriver driver(CHeadlessDriver::EClock::Real);
    polls = 0;
    CPollingThread thread;
    AwaitPollsBeyond(0);
    PaceThread(thread.GetId(), 50);
    AwaitPollsBeyond(polls.load() + 3);

    PaceThread(thread.GetId(), 10000);
    const int paced = polls.load();
    // Fifteen periods, of which only a run already due when pacing began may come.
    std::this_thread::sleep_for(150ms);
    EXPECT_LE(polls.load() - paced, 1);
    const int still = polls.load();

    RingPollingBell();
    PaceThread(thread.GetId(), 10000);
    AwaitPollsBeyond(still);
}

} // namespace
} // namespace PlatformTests
