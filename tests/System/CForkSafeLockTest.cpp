// The lock a forked child can always take: among threads an ordinary re-entrant lock; in the
// child of a fork, one held by a thread that stayed in the parent is taken at once (and said to
// be), one held by the forking thread itself stays that thread's. The child's side runs within
// an alarm, so that a child that hangs ends.
#include "Zorvik/System/CForkSafeLock.h"

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <future>
#include <mutex>
#include <thread>

using Zorvik::System::CForkSafeLock;

namespace {

// Runs the check in the child of a fork and answers whether it held: the child writes its answer
// to a pipe by itself. The answer is not the child's exit status: a sanitizer's end of the child
// may change that for threads the parent's other tests left behind.
template <typename TCheck>
bool HoldsInChild(TCheck&& check)
{
    int answer[2];
    if (::pipe(answer) != 0)
        return false;
    const pid_t child = ::fork();
    if (child == 0) {
        ::close(answer[0]);
        ::alarm(60); // a hang bound, generous for a loaded machine
        const char held = check() ? 1 : 0;
        ::_exit(::write(answer[1], &held, 1) == 1 ? 0 : 3);
    }
    ::close(answer[1]);
    char held = 0;
    const bool told = child > 0 && ::read(answer[0], &held, 1) == 1;
    ::close(answer[0]);
    int status = 0;
    const bool ended = child > 0 && ::waitpid(child, &status, 0) == child;
    return told && ended && held == 1;
}

} // namespace

TEST(CForkSafeLock, IsReentrantAndExcludesOtherThreads)
{
    CForkSafeLock lock;
    lock.Lock();
    EXPECT_TRUE(lock.TryLock()) << "the holding thread may take it again";
    EXPECT_FALSE(std::async(std::launch::async, [&] { return lock.TryLock(); }).get());
    lock.Unlock();
    lock.Unlock();
    int counter = 0;
    const auto work = [&] {
        for (int i = 0; i < 10000; ++i) {
            const std::lock_guard<CForkSafeLock> guard(lock);
            ++counter;
        }
    };
    std::thread a(work), b(work);
    a.join();
    b.join();
    EXPECT_EQ(counter, 20000);
}

TEST(CForkSafeLock, AChildTakesItFromAThreadThatStayedInTheParent)
{
    CForkSafeLock lock;
    std::atomic<int> held{0};
    std::atomic<int> release{0};
    std::thread holder([&] {
        const std::lock_guard<CForkSafeLock> guard(lock);
        held.store(1);
        held.notify_all();
        release.wait(0);
    });
    held.wait(0);
    EXPECT_TRUE(HoldsInChild([&] {
        const bool takenOver = lock.LockTakingOver();
        const bool again = lock.TryLock();
        lock.Unlock();
        lock.Unlock();
        return takenOver && again && lock.TryLock() && !lock.LockTakingOver();
    })) << "the child hung or did not say it took the lock over";
    EXPECT_FALSE(lock.TryLock()) << "in the parent the thread still holds it";
    release.store(1);
    release.notify_all();
    holder.join();
    EXPECT_TRUE(lock.TryLock());
    lock.Unlock();
}

TEST(CForkSafeLock, TheForkingThreadKeepsWhatItHeld)
{
    CForkSafeLock lock;
    lock.Lock();
    EXPECT_TRUE(HoldsInChild([&] {
        // Still the child's own thread's: taken again without a take-over, free after both unlocks.
        const bool takenOver = lock.LockTakingOver();
        lock.Unlock();
        lock.Unlock();
        return !takenOver && lock.TryLock();
    }));
    lock.Unlock();
}
