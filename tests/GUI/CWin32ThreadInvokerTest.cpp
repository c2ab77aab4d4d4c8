/*
 * Checks that commands handed to an invoker run on the thread that owns its window. A synchronous
 * call returns once the command has run or cannot run; an asynchronous one posts a message that
 * waits until that thread dispatches it. So the window's thread must keep pumping while others
 * call. The flag beside each command hands over ownership: with true the command is destroyed by
 * the invoker, even if it never ran, and with false it stays with the caller and must outlive its
 * run. The last tests set several threads against each other.
 */
#include "Zorvik/GUI/CWin32ThreadInvoker.h"
#include "Zorvik/GUI/CWin32WindowClassManager.h"
#include "Zorvik/System/CEvent.h"

#include "Platform/Win32/LastError.h"
#include "Platform/Win32/Messages.h"
#include "Platform/Win32/Windows.h"
#include "System/TestCommand.h"

#include <gtest/gtest.h>

#include <array>
#include <atomic>
#include <memory>
#include <string>
#include <thread>
#include <vector>

using Zorvik::GUI::CWin32ThreadInvoker;
using Zorvik::GUI::CWin32ThreadInvokerBase;
using Zorvik::GUI::CWin32WindowClassManager;
using ZorvikTest::CFunctionCommand;

namespace {

// Dispatches this thread's messages until the flag is raised.
void PumpUntil(const std::atomic<bool>& done)
{
    Platform::MSG msg;
    // The flag is looked at only between messages, and GetMessage blocks on an empty queue.
    // Whatever raises it should therefore run from a message of this thread, or the loop may sleep
    // on.
    while (!done) {
        // 0 means a quit message and -1 an error; either ends the loop, so a return alone does not
        // prove that the flag was raised.
        if (Platform::GetMessage(&msg, nullptr, 0, 0) <= 0)
            return;
        Platform::DispatchMessage(&msg);
    }
}

// Turns a number into a handle for building class names; no module stands behind it.
Platform::HINSTANCE FakeInstance(std::uintptr_t value)
{
    return reinterpret_cast<Platform::HINSTANCE>(value);
}

} // namespace

TEST(CWin32ThreadInvoker, OnItsOwnThreadSyncRunsAtOnceAndAsyncWaitsForTheLoop)
{
    // A message-only window: never shown, but able to receive sent and posted messages.
    CWin32ThreadInvoker invoker(Platform::HWND_MESSAGE);
    EXPECT_TRUE(invoker.IsInvokerThread());
    std::vector<std::string> order;
    CFunctionCommand inner([&] { order.push_back("inner"); });
    CFunctionCommand outer([&] {
        order.push_back("outer begins");
        // Already on the window's thread, so the command runs inside this call. Were it queued
        // instead, "inner" could not come before "outer ends".
        invoker.InvokeSync(&inner, false);
        order.push_back("outer ends");
    });
    EXPECT_TRUE(invoker.InvokeSync(&outer, false));
    EXPECT_EQ(order, (std::vector<std::string> {"outer begins", "inner", "outer ends"}));

    std::atomic<int> destroyed {0};
    // On the heap because ownership passes with the call; the counter shows that it was deleted
    // after its run.
    auto* later = new CFunctionCommand([&] { order.push_back("later"); }, &destroyed);
    EXPECT_TRUE(invoker.InvokeAsync(later, true));
    EXPECT_EQ(order.size(), 3u) << "a posted command waits for the message loop";
    Platform::ProcessPendingMessages();
    EXPECT_EQ(order.back(), "later");
    EXPECT_EQ(destroyed, 1);
}

TEST(CWin32ThreadInvoker, SyncFromAnotherThreadRunsOnTheWindowThreadWhileItPumps)
{
    CWin32ThreadInvoker invoker(Platform::HWND_MESSAGE);
    std::atomic<bool> done {false};
    std::atomic<bool> ranOnWindowThread {false};
    // Starts at -1, so a call that never returned an answer differs from one that answered false.
    std::atomic<int> result {-1};
    CFunctionCommand command([&] { ranOnWindowThread = invoker.IsInvokerThread(); });
    CFunctionCommand finish([&] { done = true; });
    std::thread caller([&] {
        EXPECT_FALSE(invoker.IsInvokerThread());
        result = invoker.InvokeSync(&command, false) ? 1 : 0;
        // Posted only after the synchronous call has returned, so once the flag is up the result
        // is already stored.
        invoker.InvokeAsync(&finish, false);
    });
    PumpUntil(done);
    // The flag can rise while the caller is still returning from its post, so the thread is joined
    // before the locals it uses go away.
    caller.join();
    EXPECT_EQ(result, 1);
    EXPECT_TRUE(ranOnWindowThread);
}

TEST(CWin32ThreadInvoker, WithoutWindowCallsFailAndOwnedCommandsAreDestroyed)
{
    std::atomic<int> destroyed {0};
    CWin32ThreadInvoker invoker(Platform::HWND_MESSAGE);
    invoker.SetParentWindow(nullptr);
    // The call fails but still destroys the command, so a caller that gave it away must not delete
    // it after a failure.
    EXPECT_FALSE(invoker.InvokeSync(new CFunctionCommand({}, &destroyed), true));
    EXPECT_FALSE(invoker.InvokeAsync(new CFunctionCommand({}, &destroyed), true));
    EXPECT_EQ(destroyed, 2);
    // Without a window no thread counts as the invoker's, not even the one that created it.
    EXPECT_FALSE(invoker.IsInvokerThread());

    invoker.SetParentWindow(Platform::HWND_MESSAGE);
    CFunctionCommand command;
    EXPECT_TRUE(invoker.InvokeSync(&command, false)) << "a new parent gives a new window";
    EXPECT_EQ(command.runs, 1);
}

TEST(CWin32ThreadInvoker, DestructionDropsPostedCommandsUnrun)
{
    std::atomic<int> destroyed {0};
    bool ran = false;
    {
        // Leaves scope with the command still queued, since nothing pumps in between.
        CWin32ThreadInvoker invoker(Platform::HWND_MESSAGE);
        EXPECT_TRUE(invoker.InvokeAsync(new CFunctionCommand([&] { ran = true; }, &destroyed), true));
    }
    Platform::ProcessPendingMessages(); // the message of the destroyed window goes nowhere
    EXPECT_EQ(destroyed, 1);
    EXPECT_FALSE(ran);
}

// A window that does not hand the message to the invoker never runs the command: the call says
// so instead of reporting success.
TEST(CWin32ThreadInvokerBase, UnhandledSendAnswersFalse)
{
    CWin32ThreadInvokerBase foreign(nullptr);
    Platform::WNDCLASSEX record;
    record.cbSize = sizeof(record);
    // Default handling answers the invoker's message without ever passing it to RunPendingCommand.
    record.lpfnWndProc = &Platform::DefWindowProc;
    record.lpszClassName = "CWin32ThreadInvokerBaseTest plain window";
    ASSERT_TRUE(CWin32WindowClassManager::GetInstance().RegisterWindowClass(record));
    const Platform::HWND plain = Platform::CreateWindowEx(0, record.lpszClassName, "", 0, 0, 0, 0, 0,
                                                          Platform::HWND_MESSAGE, nullptr, nullptr, nullptr);
    ASSERT_NE(plain, nullptr);
    foreign.SetTargetWindow(plain);
    std::atomic<int> destroyed {0};
    auto* command = new CFunctionCommand({}, &destroyed);
    EXPECT_FALSE(foreign.InvokeSync(command, true));
    // Ownership holds here too: the command is destroyed although it never ran.
    EXPECT_EQ(destroyed, 1);
    Platform::DestroyWindow(plain);
    CWin32WindowClassManager::GetInstance().UnregisterAllClasses();
}

TEST(CWin32ThreadInvokerBase, IgnoresMessagesThatAreNotItsPendingEntries)
{
    CWin32ThreadInvokerBase invoker(nullptr);
    struct Case {
        Platform::WPARAM wParam;
        Platform::LPARAM lParam;
        const char* shows;
    };
    // Holds the marker's value itself, so neither a matching parameter nor matching memory at the
    // address is enough. The entry must be one this invoker has pending, and it has none.
    int notAnEntry = CWin32ThreadInvokerBase::EntryMarker;
    const Case cases[] = {
        {0, CWin32ThreadInvokerBase::EntryMarker, "no entry"},
        {reinterpret_cast<Platform::WPARAM>(&notAnEntry), 7, "wrong marker"},
        {reinterpret_cast<Platform::WPARAM>(&notAnEntry), CWin32ThreadInvokerBase::EntryMarker, "not pending"},
    };
    for (const Case& c : cases)
        EXPECT_FALSE(invoker.RunPendingCommand(c.wParam, c.lParam)) << c.shows;
}

TEST(CWin32ThreadInvoker, WindowClassNameCarriesTheModuleInstance)
{
    // The handle appears as 16 hexadecimal digits with leading zeros, followed by a fixed text.
    EXPECT_STREQ(CWin32ThreadInvoker::GetWindowClassName(FakeInstance(0x1234)).GetString(),
                 "0000000000001234::_Zorvik_GUI_ThreadInvokerWindow64_");
    EXPECT_STRNE(CWin32ThreadInvoker::GetWindowClassName(FakeInstance(0x1000)).GetString(),
                 CWin32ThreadInvoker::GetWindowClassName(FakeInstance(0x2000)).GetString())
        << "two copies of the module register two classes";
}

TEST(CWin32WindowClassManager, RefusesAClassThatExistsAndKeepsTheSystemsReason)
{
    Platform::WNDCLASSEX record;
    record.cbSize = sizeof(record);
    record.lpfnWndProc = &Platform::DefWindowProc;
    record.lpszClassName = "CWin32WindowClassManagerTest class";
    EXPECT_TRUE(CWin32WindowClassManager::GetInstance().RegisterWindowClass(record));
    EXPECT_FALSE(CWin32WindowClassManager::GetInstance().RegisterWindowClass(record));
    // Read straight after the refusal, because a later system call could replace the error. The
    // manager must likewise leave it untouched on its way out.
    EXPECT_EQ(Platform::GetLastError(), Platform::ERROR_CLASS_ALREADY_EXISTS);

    // Frees the name, so registering the same record succeeds again; the second call below leaves
    // nothing behind for other tests.
    CWin32WindowClassManager::GetInstance().UnregisterAllClasses();
    EXPECT_TRUE(CWin32WindowClassManager::GetInstance().RegisterWindowClass(record)) << "the class is gone";
    CWin32WindowClassManager::GetInstance().UnregisterAllClasses();
}

// Several threads invoke at once while the window's thread pumps: every synchronous answer must
// say whether that caller's own command ran, and every posted command must run exactly once.
TEST(CWin32ThreadInvokerThreads, AnswersMatchRunsWhenSeveralThreadsInvoke)
{
    CWin32ThreadInvoker invoker(Platform::HWND_MESSAGE);
    constexpr int callerCount = 4;
    constexpr int callsPerCaller = 3000;
    std::atomic<int> wrongAnswers {0};
    std::atomic<int> posted {0};
    std::atomic<int> postedRuns {0};
    std::atomic<int> postedDestroyed {0};
    std::atomic<int> callersLeft {callerCount};
    std::atomic<bool> done {false};
    CFunctionCommand finish([&] { done = true; });
    std::vector<std::thread> callers;
    for (int c = 0; c < callerCount; ++c) {
        callers.emplace_back([&] {
            for (int i = 0; i < callsPerCaller; ++i) {
                // A fresh command for each call, so its run count speaks for this call alone and
                // must be 1 exactly when the answer is true.
                CFunctionCommand command;
                const bool answer = invoker.InvokeSync(&command, false);
                if (answer != (command.runs == 1))
                    ++wrongAnswers;
                // Posts at i = 0, 3, up to 2997, which makes 1000 for each caller and 4000 in all.
                // The expected count below gets there by whole division: 3002 / 3 is 1000.
                if (i % 3 == 0 &&
                    invoker.InvokeAsync(new CFunctionCommand([&] { ++postedRuns; }, &postedDestroyed), true))
                    ++posted;
            }
            // The decrement is atomic, so exactly one caller sees 0 and posts the command that
            // ends the loop, after the others have made their last calls.
            if (--callersLeft == 0)
                invoker.InvokeAsync(&finish, false);
        });
    }
    PumpUntil(done);
    for (std::thread& caller : callers)
        caller.join();
    // Runs whatever is still queued. The counters are compared only after this and the joins,
    // because a command may run before its caller has counted the post.
    Platform::ProcessPendingMessages();
    EXPECT_EQ(wrongAnswers, 0);
    EXPECT_EQ(posted, callerCount * ((callsPerCaller + 2) / 3));
    EXPECT_EQ(postedRuns, posted) << "no posted command is dropped unrun";
    EXPECT_EQ(postedDestroyed, posted);
}

// A posted command that ends the window's thread, whose owner then destroys the invoker and
// leaves: once the message is handed over, the posting call must not touch the invoker again.
// Several such threads run at once in each round, so that now and then a poster is overtaken
// between its post and its return.
TEST(CWin32ThreadInvokerThreads, APostThatEndsTheWindowThreadLeavesTheGoneInvokerAlone)
{
    // What one window thread shares with its poster. The invoker is only pointed at, as it belongs
    // to the window thread.
    struct CWindowThread {
        std::atomic<CWin32ThreadInvoker*> invoker {nullptr};
        Zorvik::System::CEvent ready {false};
        std::atomic<bool> stop {false};
    };
    constexpr int rounds = 100;
    constexpr int windowThreadsPerRound = 8;
    std::atomic<int> refused {0};
    for (int round = 0; round < rounds; ++round) {
        // Outlives both kinds of thread, since all are joined before the round ends; the threads
        // and the stop commands hold references into it.
        std::array<CWindowThread, windowThreadsPerRound> windowThreads;
        std::vector<std::thread> threads;
        for (CWindowThread& windowThread : windowThreads) {
            threads.emplace_back([&windowThread] {
                // Created on this thread so that the window, and with it every command, belongs
                // here.
                auto invoker = std::make_unique<CWin32ThreadInvoker>(Platform::HWND_MESSAGE);
                // Stored before the event is set, so a poster that has waited never loads a null
                // pointer.
                windowThread.invoker = invoker.get();
                windowThread.ready.Set();
                // When the stop command has run, this returns and the invoker is destroyed at
                // once, possibly while the poster is still inside InvokeAsync.
                PumpUntil(windowThread.stop);
            });
            threads.emplace_back([&windowThread, &refused] {
                windowThread.ready.Wait(-1);
                auto* stop = new CFunctionCommand([&windowThread] { windowThread.stop = true; });
                // Counts refusals instead of asserting here; over 100 rounds of 8 pairs, none of
                // the 800 posts may fail. A stop that was lost would leave its window thread
                // pumping and the join below waiting.
                if (!windowThread.invoker.load()->InvokeAsync(stop, true))
                    ++refused;
            });
        }
        for (std::thread& thread : threads)
            thread.join();
    }
    EXPECT_EQ(refused, 0) << "every stop was handed over and ran";
}
