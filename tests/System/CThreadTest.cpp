/*
 * Checks how a thread object starts, reports its id, waits, ends and starts again, how relative
 * priorities map to system ones, and how a command runs on a thread of its own. Several tests
 * share a probe: its address goes to the thread function, which blocks on the probe's event,
 * records what it sees of its own thread and returns the result the test chose. A test reads those
 * records only after a wait has reported the end of the thread. The probe is declared before the
 * thread object, so it outlives it.
 */
#include "Zorvik/System/CCommandThread.h"
#include "Zorvik/System/CEvent.h"
#include "Zorvik/System/CThread.h"

#include "Platform/System/ThreadPriority.h"
#include "System/TestCommand.h"

#include <gtest/gtest.h>

#include <pthread.h>

#include <cmath>

using Zorvik::System::CCommandThread;
using Zorvik::System::CEvent;
using Zorvik::System::CThread;

namespace {

struct ThreadProbe {
    CThread* thread = nullptr;
    bool result = true;
    bool wasCurrent = false;
    std::uint32_t seenId = 0;
    // Starts set, so the thread runs straight through; a test that needs it held calls Reset
    // before the thread can start.
    CEvent release {true};
};

bool ProbeThread(void* data)
{
    auto* probe = static_cast<ThreadProbe*>(data);
    probe->release.Wait(-1);
    // Read only after the wait above, since a thread that starts at construction may get here
    // before the test has stored the pointer.
    probe->wasCurrent = probe->thread != nullptr && probe->thread->IsCurrentThread();
    probe->seenId = CThread::GetCallerThreadId();
    return probe->result;
}

} // namespace

TEST(CThread, UnstartedThreadHasNoIdAndNothingToWaitFor)
{
    ThreadProbe probe;
    CThread thread(&ProbeThread, &probe, false);
    EXPECT_EQ(thread.GetThreadId(), 0u);
    EXPECT_FALSE(thread.IsCurrentThread());
    EXPECT_EQ(thread.Wait(CThread::Infinite), CThread::WaitFailed);
    // 7 is neither of the codes a bool result gives (0 or 1), so a value left untouched cannot
    // pass for a real exit code.
    std::uint32_t exitCode = 7;
    EXPECT_FALSE(thread.GetExitCode(exitCode));
}

TEST(CThread, RunsTheFunctionWithItsDataAndEndsWithItsResult)
{
    for (const bool result : {true, false}) {
        ThreadProbe probe;
        probe.result = result;
        CThread thread(&ProbeThread, &probe, false);
        // Stored before Start, because the event is already set and the new thread may read the
        // pointer at once.
        probe.thread = &thread;
        ASSERT_TRUE(thread.Start(-1.0f));
        EXPECT_NE(thread.GetThreadId(), 0u);
        EXPECT_FALSE(thread.IsCurrentThread());
        EXPECT_EQ(thread.Wait(CThread::Infinite), CThread::WaitObject0);
        EXPECT_TRUE(probe.wasCurrent);
        EXPECT_EQ(probe.seenId, thread.GetThreadId());
        std::uint32_t exitCode = 7;
        ASSERT_TRUE(thread.GetExitCode(exitCode));
        EXPECT_EQ(exitCode, result ? 1u : 0u);
    }
}

TEST(CThread, BoundedWaitTimesOutWhileTheThreadRuns)
{
    ThreadProbe probe;
    probe.release.Reset();
    CThread thread(&ProbeThread, &probe, false);
    probe.thread = &thread;
    ASSERT_TRUE(thread.Start(-1.0f));
    EXPECT_EQ(thread.Wait(0), CThread::WaitTimeout);
    EXPECT_EQ(thread.Wait(5), CThread::WaitTimeout);
    probe.release.Set();
    // Waits by id instead of by object. Once it returns, the thread has ended, so the wait of 0 ms
    // below must succeed without blocking.
    CThread::WaitForThread(thread.GetThreadId());
    EXPECT_EQ(thread.Wait(0), CThread::WaitObject0);
}

TEST(CThread, StartsAgainAfterItsThreadEnded)
{
    ThreadProbe probe;
    probe.release.Reset(); // the thread starts at construction: hold it until it can see itself
    CThread thread(&ProbeThread, &probe, true);
    probe.thread = &thread;
    probe.release.Set();
    EXPECT_EQ(thread.Wait(CThread::Infinite), CThread::WaitObject0);
    ASSERT_TRUE(thread.Start(-1.0f));
    EXPECT_EQ(thread.Wait(CThread::Infinite), CThread::WaitObject0);
    // The second run overwrote the id of the first, so this compares against the thread started
    // last. The event was never reset, which is why that run was not held.
    EXPECT_EQ(probe.seenId, thread.GetThreadId());
    EXPECT_FALSE(thread.Terminate()) << "threads cannot be killed from outside";
}

// A function that ends its thread (pthread_exit unwinds it) ends the thread as a return does: a
// wait for it, by its handle or its id, returns, with a result of 0.
TEST(CThread, AThreadEndedInsideItsFunctionCountsAsEnded)
{
    bool ended = true;
    CThread thread(
        [](void* data) {
            *static_cast<bool*>(data) = false;
            ::pthread_exit(nullptr);
            // Control never gets here, but the statement gives the lambda the bool return type a
            // thread function needs.
            return true;
        },
        &ended, false);
    ASSERT_TRUE(thread.Start(-1.0f));
    CThread::WaitForThread(thread.GetThreadId());
    EXPECT_EQ(thread.Wait(CThread::Infinite), CThread::WaitObject0);
    EXPECT_FALSE(ended) << "the function ran";
    std::uint32_t exitCode = 7;
    ASSERT_TRUE(thread.GetExitCode(exitCode));
    EXPECT_EQ(exitCode, 0u);
}

TEST(CThread, RelativePriorityMapsOntoTheSystemScale)
{
    struct Case {
        float priority;
        int expected;
        const char* shows;
    };
    // The rows fit six times the priority cut down to a whole step: 0.4 gives 2.4 and so step 2,
    // 0.5 gives 3 (normal), 0.99 gives 5.94 and so step 5, and only 1 reaches step 6.
    const Case cases[] = {
        {0.0f, Platform::THREAD_PRIORITY_IDLE, "0 is idle"},
        {-0.3f, Platform::THREAD_PRIORITY_IDLE, "negative clamps to idle"},
        {std::nanf(""), Platform::THREAD_PRIORITY_IDLE, "NaN counts as 0"},
        {0.2f, Platform::THREAD_PRIORITY_LOWEST, "step 1"},
        {0.4f, Platform::THREAD_PRIORITY_BELOW_NORMAL, "step 2"},
        {0.5f, Platform::THREAD_PRIORITY_NORMAL, "0.5 is normal"},
        {0.7f, Platform::THREAD_PRIORITY_ABOVE_NORMAL, "step 4"},
        {0.99f, Platform::THREAD_PRIORITY_HIGHEST, "below 1 stays below time-critical"},
        {1.0f, Platform::THREAD_PRIORITY_TIME_CRITICAL, "1 is time-critical"},
        {1.5f, Platform::THREAD_PRIORITY_TIME_CRITICAL, "above 1 clamps to time-critical"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CThread::GetSystemPriority(c.priority), c.expected) << c.shows;
}

TEST(CCommandThread, RunsItsCommandAndDestroysItWhenOwned)
{
    std::atomic<int> destroyed {0};
    {
        auto* command = new ZorvikTest::CFunctionCommand({}, &destroyed);
        CCommandThread thread(command, true, true);
        EXPECT_EQ(thread.Wait(CThread::Infinite), CThread::WaitObject0);
        // The command is still readable here although the thread owns it: it is deleted with the
        // thread object at the end of this block, not when its run ends.
        EXPECT_EQ(command->runs, 1);
        EXPECT_EQ(destroyed, 0);
    }
    EXPECT_EQ(destroyed, 1);

    ZorvikTest::CFunctionCommand kept({}, &destroyed);
    {
        CCommandThread thread(&kept, false, true);
        thread.Wait(CThread::Infinite);
    }
    EXPECT_EQ(kept.runs, 1);
    EXPECT_EQ(destroyed, 1) << "a command that is not owned survives the thread";
}
