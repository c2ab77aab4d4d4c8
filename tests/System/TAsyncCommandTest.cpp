#include "Zorvik/System/TAsyncCommand.h"

#include "System/TestInvoker.h"

#include "Zorvik/System/CThread.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstdint>
#include <thread>

namespace ZorvikTest {
namespace {

struct CTarget {
    void Run()
    {
        ++runs;
        thread = Zorvik::System::CThread::GetCallerThreadId();
    }
    bool Refuse() { return false; }

    std::atomic<int> runs{0};
    std::atomic<std::uint32_t> thread{0};
};

TEST(TAsyncCommand, ExecutingHandsTheCallToTheInvokersThreadFromAnyThread)
{
    CQueueInvoker invoker;
    CTarget target;
    Zorvik::System::TAsyncCommand<CTarget> command(&target, &CTarget::Run, &invoker);

    EXPECT_TRUE(command.Execute());
    std::thread([&] { EXPECT_TRUE(command.Execute()); }).join();
    EXPECT_EQ(target.runs, 0) << "nothing runs where it is executed";
    EXPECT_EQ(invoker.GetPendingCount(), 2u);

    EXPECT_EQ(invoker.RunPending(), 2);
    EXPECT_EQ(target.runs, 2);
    EXPECT_EQ(target.thread, Zorvik::System::CThread::GetCallerThreadId());
}

TEST(TAsyncCommand, TheInvokerIsHandedTheBoundCommandWithoutOwningIt)
{
    // The queue invoker deletes what it owns: the command handed over must outlive it unharmed.
    CTarget target;
    Zorvik::System::TAsyncCommand<CTarget> command(&target, &CTarget::Run, nullptr);
    {
        CQueueInvoker invoker;
        Zorvik::System::TAsyncCommand<CTarget> posting(&target, &CTarget::Run, &invoker);
        posting.Execute();
    }
    EXPECT_EQ(target.runs, 0) << "dropped with the invoker, unrun";

    EXPECT_FALSE(command.Execute()) << "no invoker to hand it to";
    EXPECT_TRUE(command.GetBoundCommand().Execute());
    EXPECT_EQ(target.runs, 1);

    Zorvik::System::TAsyncCommand<CTarget, bool> refusing(&target, &CTarget::Refuse, nullptr);
    EXPECT_FALSE(refusing.GetBoundCommand().Execute()) << "the member's answer is the bound command's";
}

} // namespace
} // namespace ZorvikTest
