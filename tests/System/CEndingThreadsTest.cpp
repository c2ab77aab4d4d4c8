#include "Zorvik/System/CEndingThreads.h"
#include "Zorvik/System/CEvent.h"

#include "RunTestInNewProcess.h"

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <cstdlib>
#include <memory>
#include <string>
#include <thread>

using Zorvik::System::CEndingThreads;
using Zorvik::System::CEvent;
using Zorvik::System::IEndingThreads;

namespace {

// ms: a bound on events that do come, only reached when something hangs; generous, as a loaded
// machine under the thread sanitizer may take seconds to let a thread run.
constexpr std::int32_t kEndPatience = 60000;

// What the test sees of an object it let go: it may be destroyed by then.
struct CSeen {
    CEvent open {false};       // lets the thread end
    CEvent destroying {false}; // the destructor began
    CEvent destroyed {false};  // the destructor is done
    std::atomic<int> endRequests {0};
    std::atomic<bool> endedBeforeDestroyed {false};
};

// A thread that runs until the test opens its gate, or at once once asked to end when it is
// quick to end.
class CGatedThread : public IEndingThreads {
public:
    CGatedThread(std::shared_ptr<CSeen> seen, bool quickToEnd)
        : m_seen(std::move(seen)), m_quickToEnd(quickToEnd), m_thread([seen = m_seen, this] {
              seen->open.Wait(kEndPatience);
              m_ended.Set();
          })
    {
    }
    ~CGatedThread() override
    {
        m_seen->destroying.Set();
        m_thread.join();
        m_seen->endedBeforeDestroyed = m_ended.Wait(0);
        m_seen->destroyed.Set();
    }

    void RequestEnd() override
    {
        ++m_seen->endRequests;
        if (m_quickToEnd)
            m_seen->open.Set();
    }
    bool AwaitEnd(std::chrono::milliseconds limit) override
    {
        // Threads quick to end stand for those that leave within the close's wait however slowly a
        // loaded machine lets them run: their end is awaited whatever the limit.
        return m_ended.Wait(m_quickToEnd ? kEndPatience : static_cast<std::int32_t>(limit.count()));
    }
    bool HasThreadsInThisProcess() const override { return m_process == ::getpid(); }

private:
    std::shared_ptr<CSeen> m_seen;
    const bool m_quickToEnd;
    const pid_t m_process = ::getpid();
    CEvent m_ended;
    std::thread m_thread;
};

} // namespace

// A close waits a moment for the threads it let go: an object whose threads end within that
// moment is gone when the close returns, so an unload right after waits for nothing. One whose
// threads go on (a script's shutdown that hangs) stays without holding the close, and goes by
// itself once they have ended, with no later call.
TEST(CEndingThreads, ACloseDestroysWhatEndsWithinItsWaitAndTheRestGoesOnceItsThreadsHaveEnded)
{
    auto quick = std::make_shared<CSeen>();
    CEndingThreads::Keep(new CGatedThread(quick, true));
    EXPECT_EQ(quick->endRequests, 1);
    EXPECT_TRUE(quick->destroyed.Wait(0)) << "threads that ended within the close's wait go with the close";

    for (int round = 0; round < 2; ++round) {
        auto slow = std::make_shared<CSeen>();
        CEndingThreads::Keep(new CGatedThread(slow, false));
        EXPECT_EQ(slow->endRequests, 1);
        EXPECT_FALSE(slow->destroyed.Wait(0)) << "its thread still runs";
        slow->open.Set();
        ASSERT_TRUE(slow->destroyed.Wait(kEndPatience)) << "round " << round << ": the object goes once its thread ended";
        EXPECT_TRUE(slow->endedBeforeDestroyed);
    }
}

// An object whose threads have not ended (a native shutdown that may never return) holds up no
// object let go after it: each goes once its own threads have ended, in any order.
TEST(CEndingThreads, AnObjectWhoseThreadsGoOnHoldsUpNoOtherObject)
{
    auto held = std::make_shared<CSeen>();
    CEndingThreads::Keep(new CGatedThread(held, false));
    for (int round = 0; round < 2; ++round) {
        auto later = std::make_shared<CSeen>();
        CEndingThreads::Keep(new CGatedThread(later, false));
        later->open.Set();
        EXPECT_TRUE(later->destroyed.Wait(kEndPatience)) << "round " << round << ": the later object went";
    }
    EXPECT_FALSE(held->destroyed.Wait(0));
    held->open.Set();
    EXPECT_TRUE(held->destroyed.Wait(kEndPatience)) << "the first object goes once its thread ended";
}

// The process's exit waits for kept threads that end within a close's wait, and destroys their
// objects; threads that go on beyond it (a script's shutdown that hangs until its watchdog stops
// it) do not hold the exit, and their objects stay under them. Each in a process of its own,
// since no close is left to the reaper afterwards.
TEST(CEndingThreads, TheExitWaitsForThreadsThatEndAtOnceButNotForThoseThatGoOn)
{
    constexpr char kFresh[] = "ZORVIK_TEST_ENDING_THREADS_EXIT";
    const char* row = std::getenv(kFresh);
    if (row == nullptr) {
        for (const char* ending : {"quick", "hanging"})
            EXPECT_EQ(0, Zorvik::Tests::RunTestInNewProcess(
                             "CEndingThreads.TheExitWaitsForThreadsThatEndAtOnceButNotForThoseThatGoOn",
                             {std::string(kFresh) + "=" + ending}))
                << ending;
        return;
    }
    ::alarm(60);
    auto seen = std::make_shared<CSeen>();
    CEndingThreads::Keep(new CGatedThread(seen, false));
    if (std::string(row) == "hanging") {
        CEndingThreads::DestroyAll();
        EXPECT_FALSE(seen->destroyed.Wait(0)) << "the object went under its thread";
        // The thread ends with the process.
        return;
    }
    // The thread ends only once its object is being destroyed: DestroyAll waits for that.
    std::thread opener([&] {
        seen->destroying.Wait(kEndPatience);
        seen->open.Set();
    });
    CEndingThreads::DestroyAll();
    EXPECT_TRUE(seen->destroyed.Wait(0)) << "the exit went on before the kept thread ended";
    opener.join();
}

// A host may fork while a closed instance's threads still run; its child has none of them and
// exits without waiting for them (bounded: an alarm ends a child that hangs).
TEST(CEndingThreads, AForkedChildExitsWithoutWaitingForThreadsItDoesNotHave)
{
    auto seen = std::make_shared<CSeen>();
    CEndingThreads::Keep(new CGatedThread(seen, false));
    const pid_t child = ::fork();
    ASSERT_NE(child, -1);
    if (child == 0) {
        ::alarm(60); // a hang bound, generous for a loaded machine
        CEndingThreads::DestroyAll();
        ::_exit(seen->destroyed.Wait(0) ? 3 : 0);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFEXITED(status)) << "the child hung (signal " << (WIFSIGNALED(status) ? WTERMSIG(status) : 0) << ")";
    EXPECT_EQ(WIFEXITED(status) ? WEXITSTATUS(status) : -1, 0);
    seen->open.Set();
    EXPECT_TRUE(seen->destroyed.Wait(kEndPatience)) << "the parent's object goes once its thread ended";
}

// A child of a fork lets go of an object whose threads stayed in the parent (an instance open at
// the fork, closed in the child) without asking them to end, waiting for them or destroying what
// they were using, and exits at once (bounded: an alarm ends a child that hangs).
TEST(CEndingThreads, AForkedChildKeepsAnObjectWhoseThreadsStayedInTheParentWithoutWaiting)
{
    auto seen = std::make_shared<CSeen>();
    auto* object = new CGatedThread(seen, false);
    const pid_t child = ::fork();
    ASSERT_NE(child, -1);
    if (child == 0) {
        ::alarm(60); // a hang bound, generous for a loaded machine
        CEndingThreads::Keep(object);
        CEndingThreads::DestroyAll();
        ::_exit(seen->endRequests == 0 && !seen->destroying.Wait(0) ? 0 : 3);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFEXITED(status)) << "the child hung (signal " << (WIFSIGNALED(status) ? WTERMSIG(status) : 0) << ")";
    EXPECT_EQ(WIFEXITED(status) ? WEXITSTATUS(status) : -1, 0) << "the child asked the object to end or destroyed it";
    seen->open.Set();
    CEndingThreads::Keep(object);
    EXPECT_TRUE(seen->destroyed.Wait(kEndPatience)) << "the parent's object goes as before";
}
