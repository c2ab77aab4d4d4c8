/*
 * Checks how an invoker tied to a window queues commands, runs them and disposes of them. The
 * fixture creates a window whose procedure finds the invoker in the window's user data and hands
 * it each invoke message. Tests bind the invoker with SetTargetWindow, queue commands, and then
 * pump messages, destroy the window or detach it while counting runs and deletions. A command
 * passed with true is deleted by the invoker; one passed with false stays the test's own and may
 * live on the stack.
 */
#include "Zorvik/GUI/CWin32ThreadInvokerBase.h"

#include "Platform/Backends/Headless/CHeadlessDriver.h"
#include "Platform/System/Threads.h"
#include "Platform/Win32/Messages.h"
#include "Platform/Win32/Windows.h"
#include "System/TestCommand.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

namespace {

using Zorvik::GUI::CWin32ThreadInvokerBase;
using Zorvik::GUI::CWin32WindowThreadInvoker;
using ZorvikTest::CFunctionCommand;

// A window that routes the invoker's message to its invoker and flushes it when destroyed, as
// the window's owner does.
Platform::LRESULT InvokerOwnerProcedure(Platform::HWND hwnd, Platform::UINT message, Platform::WPARAM wParam,
                                        Platform::LPARAM lParam)
{
    // Null until the fixture's constructor has stored the pointer, so messages sent during
    // CreateWindowEx go to the default procedure.
    auto* invoker = reinterpret_cast<CWin32WindowThreadInvoker*>(Platform::GetWindowLongPtr(hwnd, Platform::GWLP_USERDATA));
    if (message == CWin32ThreadInvokerBase::InvokeMessage && invoker != nullptr && invoker->RunPendingCommand(wParam, lParam))
        return 0;
    if (message == Platform::WM_DESTROY && invoker != nullptr)
        invoker->FlushPendingCommands();
    return Platform::DefWindowProc(hwnd, message, wParam, lParam);
}

class CWin32WindowThreadInvokerTest : public ::testing::Test {
protected:
    CWin32WindowThreadInvokerTest()
    {
        Platform::WNDCLASSEX record;
        record.cbSize = sizeof(record);
        record.lpfnWndProc = &InvokerOwnerProcedure;
        record.lpszClassName = "CWin32WindowThreadInvokerTest";
        Platform::RegisterClassEx(&record);
        window = Platform::CreateWindowEx(0, record.lpszClassName, "", 0, 0, 0, 10, 10, nullptr, nullptr, nullptr,
                                          nullptr);
        Platform::SetWindowLongPtr(window, Platform::GWLP_USERDATA, reinterpret_cast<Platform::LONG_PTR>(&invoker));
    }
    // The body runs before the members are destroyed, so the invoker is still alive when
    // WM_DESTROY flushes it. The window has to go first because a class with a window left can't
    // be unregistered.
    ~CWin32WindowThreadInvokerTest() override
    {
        Platform::DestroyWindow(window);
        Platform::UnregisterClass("CWin32WindowThreadInvokerTest", nullptr);
    }

    Platform::Headless::CHeadlessDriver driver{Platform::Headless::CHeadlessDriver::EClock::Real};
    CWin32WindowThreadInvoker invoker;
    Platform::HWND window = nullptr;
};

// Refusal doesn't hand ownership back: both calls answer false, yet both commands are deleted.
TEST_F(CWin32WindowThreadInvokerTest, UnboundInvokerRefusesAndDeletesOnEveryThread)
{
    std::atomic<int> destroyed{0};
    EXPECT_FALSE(invoker.InvokeSync(new CFunctionCommand({}, &destroyed), true));
    EXPECT_FALSE(invoker.InvokeAsync(new CFunctionCommand({}, &destroyed), true));
    EXPECT_EQ(destroyed, 2);
    EXPECT_FALSE(invoker.IsInvokerThread());
    bool elsewhere = true;
    std::thread([&] { elsewhere = invoker.IsInvokerThread(); }).join();
    EXPECT_FALSE(elsewhere);
}

// Nothing pumps messages here, so a run count of 1 right after the call shows that the command
// wasn't left waiting in the queue.
TEST_F(CWin32WindowThreadInvokerTest, SyncOnTheWindowThreadRunsBeforeReturningAndDeletesAfter)
{
    invoker.SetTargetWindow(window);
    std::atomic<int> destroyed{0};
    int runs = 0;
    auto* command = new CFunctionCommand([&] {
        ++runs;
        EXPECT_EQ(destroyed, 0) << "deleted only after it ran";
    }, &destroyed);
    EXPECT_TRUE(invoker.InvokeSync(command, true));
    EXPECT_EQ(runs, 1);
    EXPECT_EQ(destroyed, 1);
}

TEST_F(CWin32WindowThreadInvokerTest, PendingCommandsRunWhenTheWindowGoesAndLaterMessagesRunNothing)
{
    invoker.SetTargetWindow(window);
    std::atomic<int> destroyed{0};
    CFunctionCommand first;
    EXPECT_TRUE(invoker.InvokeAsync(&first, false));
    EXPECT_TRUE(invoker.InvokeAsync(new CFunctionCommand({}, &destroyed), true));
    Platform::DestroyWindow(window);
    EXPECT_EQ(first.runs, 1) << "run during WM_DESTROY";
    EXPECT_EQ(destroyed, 1);
    Platform::ProcessPendingMessages();
    EXPECT_EQ(first.runs, 1) << "the posted messages that come afterwards run nothing";
    EXPECT_FALSE(invoker.InvokeAsync(&first, false)) << "a flushed invoker is unbound";
}

TEST_F(CWin32WindowThreadInvokerTest, DetachingDropsPendingCommandsUnrun)
{
    invoker.SetTargetWindow(window);
    std::atomic<int> destroyed{0};
    EXPECT_TRUE(invoker.InvokeAsync(new CFunctionCommand([] { ADD_FAILURE() << "ran"; }, &destroyed), true));
    // Discarding deletes the command but leaves its message in the window's queue. Binding the
    // same window again lets that one message reach the invoker, which must neither run nor delete
    // anything a second time.
    invoker.SetTargetWindow(nullptr);
    invoker.DiscardPendingCommands();
    EXPECT_EQ(destroyed, 1);
    invoker.SetTargetWindow(window);
    EXPECT_EQ(Platform::ProcessPendingMessages(), 1);
    EXPECT_EQ(destroyed, 1) << "the stale message finds no entry";
}

TEST_F(CWin32WindowThreadInvokerTest, SyncFromAnotherThreadRunsOnTheWindowThreadWhilePumping)
{
    invoker.SetTargetWindow(window);
    const Platform::DWORD windowThread = Platform::GetCurrentThreadId();
    std::atomic<bool> done{false};
    Platform::DWORD ranOn = 0;
    bool answer = false;
    std::thread caller([&] {
        // On the caller's stack, which works because InvokeSync returns only after the command has
        // run.
        CFunctionCommand command([&] { ranOn = Platform::GetCurrentThreadId(); });
        answer = invoker.InvokeSync(&command, false);
        done = true;
        // Wakes GetMessage, which would otherwise block for good if the loop entered it before
        // done was set.
        Platform::PostThreadMessage(windowThread, Platform::WM_NULL, 0, 0);
    });
    Platform::MSG msg;
    while (!done && Platform::GetMessage(&msg, nullptr, 0, 0) > 0)
        Platform::DispatchMessage(&msg);
    // The plain variables answer and ranOn are written by the other thread, so they are read only
    // after the join.
    caller.join();
    EXPECT_TRUE(answer);
    EXPECT_EQ(ranOn, windowThread);
}

} // namespace
