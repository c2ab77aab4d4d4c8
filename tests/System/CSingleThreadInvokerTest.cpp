#include "Zorvik/System/CEvent.h"
#include "Zorvik/System/CSingleThreadInvoker.h"
#include "Zorvik/System/CThread.h"
#include "Zorvik/System/CWaitableEvent.h"

#include "System/TestCommand.h"

#include <gtest/gtest.h>

#include <pthread.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

using Zorvik::System::CEvent;
using Zorvik::System::CSingleThreadInvoker;
using Zorvik::System::CThread;
using ZorvikTest::CFunctionCommand;

namespace {

// Tests never change scheduling: 0.5 is the normal priority every thread starts with.
constexpr float NormalPriority = 0.5f;

class CTrace {
public:
    void Add(const std::string& step)
    {
        std::lock_guard<std::mutex> guard(m_mutex);
        m_steps.push_back(step);
    }

    std::vector<std::string> Steps()
    {
        std::lock_guard<std::mutex> guard(m_mutex);
        return m_steps;
    }

private:
    std::mutex m_mutex;
    std::vector<std::string> m_steps;
};

} // namespace

TEST(CSingleThreadInvoker, RunsSynchronousCallsOnItsWorkerBeforeReturning)
{
    CSingleThreadInvoker invoker(NormalPriority);
    EXPECT_FALSE(invoker.IsInvokerThread());
    std::uint32_t ranOn = 0;
    bool sawInvokerThread = false;
    CFunctionCommand command([&] {
        ranOn = CThread::GetCallerThreadId();
        sawInvokerThread = invoker.IsInvokerThread();
    });
    for (int call = 1; call <= 3; ++call) {
        EXPECT_TRUE(invoker.InvokeSync(&command, false));
        EXPECT_EQ(command.runs, call);
    }
    EXPECT_NE(ranOn, 0u);
    EXPECT_NE(ranOn, CThread::GetCallerThreadId());
    EXPECT_TRUE(sawInvokerThread);
}

TEST(CSingleThreadInvoker, AsynchronousCallsRunInOrderBeforeTheNextCall)
{
    CSingleThreadInvoker invoker(NormalPriority);
    CTrace trace;
    std::atomic<int> destroyed {0};
    EXPECT_TRUE(invoker.InvokeAsync(new CFunctionCommand([&] { trace.Add("async 1"); }, &destroyed), true));
    EXPECT_TRUE(invoker.InvokeAsync(new CFunctionCommand([&] { trace.Add("async 2"); }, &destroyed), true));
    EXPECT_TRUE(invoker.InvokeSync(new CFunctionCommand([&] { trace.Add("sync"); }, &destroyed), true));
    EXPECT_EQ(trace.Steps(), (std::vector<std::string> {"async 1", "async 2", "sync"}));
    EXPECT_EQ(destroyed, 3) << "owned commands are destroyed after they ran";

    CFunctionCommand last([&] { trace.Add("async 3"); });
    invoker.InvokeAsync(&last, false);
    invoker.WaitForAsync();
    EXPECT_EQ(last.runs, 1);
    invoker.WaitForAsync(); // nothing pending: returns at once
}

// The last command runs on the worker after an asynchronous one still in flight, and the worker
// ends after it on its own; what comes later is refused, owned commands destroyed unrun.
TEST(CSingleThreadInvoker, ALastCommandEndsTheWorkerAndLaterCallsAreRefused)
{
    CSingleThreadInvoker invoker(NormalPriority);
    CTrace trace;
    std::uint32_t lastRanOn = 0;
    EXPECT_TRUE(invoker.InvokeAsync(new CFunctionCommand([&] { trace.Add("async"); }), true));
    CFunctionCommand last([&] {
        trace.Add("last");
        lastRanOn = CThread::GetCallerThreadId();
    });
    EXPECT_TRUE(invoker.InvokeAsyncAndEnd(&last, false));
    invoker.WaitUntilEnded();
    EXPECT_EQ(trace.Steps(), (std::vector<std::string> {"async", "last"}));
    EXPECT_NE(lastRanOn, 0u);
    EXPECT_NE(lastRanOn, CThread::GetCallerThreadId());

    std::atomic<int> destroyed {0};
    CFunctionCommand later([&] { trace.Add("later"); });
    EXPECT_FALSE(invoker.InvokeSync(&later, false));
    EXPECT_FALSE(invoker.InvokeAsync(new CFunctionCommand([&] { trace.Add("later async"); }, &destroyed), true));
    EXPECT_FALSE(invoker.RunInTurn(later));
    EXPECT_FALSE(invoker.InvokeAsyncAndEnd(&later, false));
    EXPECT_EQ(later.runs, 0);
    EXPECT_EQ(destroyed, 1);
    EXPECT_EQ(trace.Steps().size(), 2u);
}

// The last command is handed over while an asynchronous one still runs (a script's load held by
// a shutdown that hangs), without waiting for it: the owner goes on, and the worker runs the
// two in order and ends; a wait for the asynchronous one then waits for that end. Were the
// hand-over to wait, only the rescue after 30 s would let it return.
TEST(CSingleThreadInvoker, ALastCommandIsHandedOverWithoutWaitingForOneInFlight)
{
    CSingleThreadInvoker invoker(NormalPriority);
    CTrace trace;
    Zorvik::System::CWaitableEvent release(false);
    CFunctionCommand held([&] {
        release.Wait(-1);
        trace.Add("async");
    });
    ASSERT_TRUE(invoker.InvokeAsync(&held, false));
    Zorvik::System::CWaitableEvent handedOver(false);
    std::atomic<bool> rescued{false};
    std::thread rescue([&] {
        if (!handedOver.Wait(60000)) { // a hang bound, generous for a loaded machine
            rescued = true;
            release.Signal();
        }
    });
    CFunctionCommand last([&] { trace.Add("last"); });
    EXPECT_TRUE(invoker.InvokeAsyncAndEnd(&last, false));
    EXPECT_FALSE(rescued.load()) << "the hand-over waited for the command in flight";
    handedOver.Signal();
    rescue.join();
    release.Signal();
    EXPECT_TRUE(invoker.WaitForAsync(-1));
    EXPECT_EQ(trace.Steps(), (std::vector<std::string> {"async", "last"}));
}

TEST(CSingleThreadInvoker, NestedCallsOnTheWorkerRunAtOnce)
{
    CSingleThreadInvoker invoker(NormalPriority);
    CTrace trace;
    CFunctionCommand innerSync([&] { trace.Add("inner sync"); });
    CFunctionCommand innerAsync([&] { trace.Add("inner async"); });
    CFunctionCommand outer([&] {
        trace.Add("outer begins");
        invoker.InvokeSync(&innerSync, false);
        invoker.InvokeAsync(&innerAsync, false);
        trace.Add("outer ends");
    });
    EXPECT_TRUE(invoker.InvokeSync(&outer, false));
    EXPECT_EQ(trace.Steps(),
              (std::vector<std::string> {"outer begins", "inner sync", "inner async", "outer ends"}));
    // The nested asynchronous call ran in place, so nothing is left pending.
    EXPECT_TRUE(invoker.InvokeSync(&innerSync, false));
}

TEST(CSingleThreadInvoker, DestructionWaitsForTheCommandInFlight)
{
    CEvent started(false);
    CEvent release(false);
    std::atomic<bool> finished {false};
    auto invoker = std::make_unique<CSingleThreadInvoker>(NormalPriority);
    CFunctionCommand slow([&] {
        started.Set();
        release.Wait(-1);
        finished = true;
    });
    invoker->InvokeAsync(&slow, false);
    started.Wait(-1);
    std::atomic<bool> destroyed {false};
    std::thread destroyer([&] {
        invoker.reset();
        destroyed = true;
    });
    // Give a faulty destructor the chance to return early; a sound one cannot.
    for (int i = 0; i < 1000 && !destroyed; ++i)
        std::this_thread::yield();
    EXPECT_FALSE(destroyed);
    release.Set();
    destroyer.join();
    EXPECT_TRUE(finished);
    EXPECT_EQ(slow.runs, 1);
}

TEST(CSingleThreadInvoker, ManyRoundTripsKeepTheHandshakeInStep)
{
    CSingleThreadInvoker invoker(NormalPriority);
    int counter = 0; // touched by both threads, ordered only by the handshake
    int expected = 0;
    CFunctionCommand increment([&] { ++counter; });
    for (int i = 0; i < 20000; ++i) {
        ++expected;
        if (i % 3 == 0) {
            invoker.InvokeAsync(&increment, false);
            continue;
        }
        invoker.InvokeSync(&increment, false);
        ++counter; // the worker is idle again
        ++expected;
    }
    invoker.WaitForAsync();
    EXPECT_EQ(counter, expected);
}

// A bounded wait gives up while the command runs, and a later wait still waits for it.
TEST(CSingleThreadInvoker, ABoundedWaitForAnAsynchronousCallGivesUpWithoutForgettingIt)
{
    CSingleThreadInvoker invoker(NormalPriority);
    Zorvik::System::CWaitableEvent release(false);
    CFunctionCommand blocked([&] { release.Wait(-1); });
    ASSERT_TRUE(invoker.InvokeAsync(&blocked, false));
    EXPECT_FALSE(invoker.WaitForAsync(1));
    release.Signal();
    EXPECT_TRUE(invoker.WaitForAsync(-1));
    EXPECT_EQ(blocked.runs, 1);
    EXPECT_TRUE(invoker.WaitForAsync(0)) << "nothing left to wait for";
}

// A command run in the clients' turn runs on its caller, after the asynchronous command before
// it, and never beside a command another client hands to the worker.
TEST(CSingleThreadInvoker, ACommandRunInTurnIsSerialisedWithTheWorkersOnItsCallersThread)
{
    CSingleThreadInvoker invoker(NormalPriority);
    CTrace trace;
    Zorvik::System::CWaitableEvent release(false);
    CFunctionCommand blocked([&] {
        release.Wait(-1);
        trace.Add("async");
    });
    std::uint32_t ranOn = 0;
    CFunctionCommand inTurn([&] {
        ranOn = CThread::GetCallerThreadId();
        trace.Add("in turn");
    });
    ASSERT_TRUE(invoker.InvokeAsync(&blocked, false));
    std::thread releaser([&] {
        // Give a faulty turn the chance to run first; a sound one waits.
        for (int i = 0; i < 1000; ++i)
            std::this_thread::yield();
        release.Signal();
    });
    EXPECT_TRUE(invoker.RunInTurn(inTurn));
    releaser.join();
    EXPECT_EQ(trace.Steps(), (std::vector<std::string> {"async", "in turn"}));
    EXPECT_EQ(ranOn, CThread::GetCallerThreadId());

    int counter = 0; // touched by both clients' commands, ordered only by the turns
    CFunctionCommand increment([&] { ++counter; });
    std::thread other([&] {
        for (int i = 0; i < 5000; ++i)
            invoker.InvokeSync(&increment, false);
    });
    for (int i = 0; i < 5000; ++i)
        invoker.RunInTurn(increment);
    other.join();
    EXPECT_EQ(counter, 10000);
}

// In the child of a fork the worker, which stayed in the parent, is waited for by nobody: calls
// handed to it are refused, a command runs in the turn on its caller unless one handed over
// before it is left undone (the worker may have been halfway through it), and the invoker goes
// without waiting. Bounded: an alarm ends a child that hangs.
TEST(CSingleThreadInvoker, InAForkedChildNothingWaitsForTheWorkerThatStayedInTheParent)
{
    for (const bool pending : {false, true}) {
        SCOPED_TRACE(pending ? "an asynchronous command undone at the fork" : "an idle worker at the fork");
        auto* invoker = new CSingleThreadInvoker(NormalPriority);
        Zorvik::System::CWaitableEvent release(false);
        CFunctionCommand blocked([&] { release.Wait(-1); });
        if (pending)
            ASSERT_TRUE(invoker->InvokeAsync(&blocked, false));
        else
            invoker->WaitForAsync();
        const pid_t child = ::fork();
        ASSERT_NE(child, -1);
        if (child == 0) {
            ::alarm(60); // a hang bound, generous for a loaded machine
            CFunctionCommand command;
            const bool sound = !invoker->HasWorker() && !invoker->InvokeSync(&command, false) &&
                               !invoker->InvokeAsync(&command, false) && invoker->RunInTurn(command) == !pending &&
                               invoker->WaitForAsync(-1) == !pending && !invoker->AwaitEnd(std::chrono::milliseconds(0)) &&
                               !invoker->InvokeAsyncAndEnd(&command, false) && command.runs == (pending ? 0 : 1);
            invoker->WaitUntilEnded();
            delete invoker;
            ::_exit(sound ? 0 : 3);
        }
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0)
            << "the child hung or its calls went wrong (signal " << (WIFSIGNALED(status) ? WTERMSIG(status) : 0) << ")";
        release.Signal();
        EXPECT_TRUE(invoker->HasWorker());
        delete invoker;
    }
}

// A command that ends the worker's thread (pthread_exit, as a loaded module's code may) is over,
// cut short: a synchronous call of it returns false, a wait for an asynchronous one returns, and
// a new worker runs the next calls in order; an owned command is destroyed, never run again.
TEST(CSingleThreadInvoker, ACommandThatEndsTheWorkersThreadIsOverAndANewWorkerTakesTheNextCalls)
{
    for (const bool sync : {true, false}) {
        SCOPED_TRACE(sync ? "synchronous" : "asynchronous");
        CSingleThreadInvoker invoker(NormalPriority);
        std::atomic<int> destroyed {0};
        for (int round = 0; round < 2; ++round) {
            auto* ending = new CFunctionCommand([] { ::pthread_exit(nullptr); }, &destroyed);
            if (sync) {
                EXPECT_FALSE(invoker.InvokeSync(ending, true));
            } else {
                EXPECT_TRUE(invoker.InvokeAsync(ending, true));
                EXPECT_TRUE(invoker.WaitForAsync(-1));
            }
            EXPECT_TRUE(invoker.HasWorker());
            CTrace trace;
            CFunctionCommand first([&] { trace.Add(invoker.IsInvokerThread() ? "first on the worker" : "first"); });
            CFunctionCommand second([&] { trace.Add(invoker.IsInvokerThread() ? "second on the worker" : "second"); });
            EXPECT_TRUE(invoker.InvokeAsync(&first, false));
            EXPECT_TRUE(invoker.InvokeSync(&second, false));
            EXPECT_EQ(trace.Steps(), (std::vector<std::string> {"first on the worker", "second on the worker"}));
            EXPECT_EQ(destroyed.load(), round + 1);
        }
    }
}

// A worker whose thread a command ends still runs the last command, or ends with it: whoever
// waits for its end (the owner, a bounded wait, the destructor) is answered.
TEST(CSingleThreadInvoker, AWorkerWhoseThreadEndsBeforeOrInItsLastCommandStillEnds)
{
    for (const bool inLast : {true, false}) {
        SCOPED_TRACE(inLast ? "the last command ends the thread" : "the command before the last ends the thread");
        auto invoker = std::make_unique<CSingleThreadInvoker>(NormalPriority);
        Zorvik::System::CWaitableEvent release(false);
        CFunctionCommand ending([&] {
            release.Wait(-1);
            ::pthread_exit(nullptr);
        });
        CFunctionCommand last;
        if (!inLast) {
            ASSERT_TRUE(invoker->InvokeAsync(&ending, false));
        }
        ASSERT_TRUE(invoker->InvokeAsyncAndEnd(inLast ? &ending : &last, false));
        release.Signal();
        invoker->WaitUntilEnded();
        EXPECT_TRUE(invoker->AwaitEnd(std::chrono::seconds(60)));
        EXPECT_EQ(last.runs, inLast ? 0 : 1);
        EXPECT_EQ(ending.runs, 1);
        invoker.reset();
    }
}

// An owner that goes while the command in flight ends the worker's thread is not held up by it.
TEST(CSingleThreadInvoker, DestructionReturnsWhenTheCommandInFlightEndsTheThread)
{
    auto invoker = std::make_unique<CSingleThreadInvoker>(NormalPriority);
    CEvent started(false);
    Zorvik::System::CWaitableEvent release(false);
    CFunctionCommand ending([&] {
        started.Set();
        release.Wait(-1);
        ::pthread_exit(nullptr);
    });
    ASSERT_TRUE(invoker->InvokeAsync(&ending, false));
    started.Wait(-1);
    std::thread destroyer([&] { invoker.reset(); });
    release.Signal();
    destroyer.join();
    EXPECT_EQ(invoker, nullptr);
}
