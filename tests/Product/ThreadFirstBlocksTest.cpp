// Hosts' threads and the module's lifetime, each host a process of its own (this program run
// again), so that the module is loaded there with dlopen as in a host: its thread-local storage,
// if it had any on the way, is allocated as a host's, and its unload frees what it keeps.
// - A host that made 40 pthread keys of its own plays from 40 new threads in turn (each left
//   alive) and from a pool of 4: no thread allocates or makes a system call inside its first
//   block or its later ones, and every block reaches the script.
// - Threads that played end while the module unloads, right after the close: what they kept
//   ends once (no sanitizer report: no race, no double free, no leak).
// - A host that starts a thread per job and never sets the instance up again: 120 threads one
//   after another, each ending before the next, allocate nothing and make no system call in
//   their blocks, which reach the script, for the Gain and the Biquad scripts; after 400, and one given the first one's
//   identifier again, the close and the unload leave nothing behind (the leak check at the
//   host's exit).
#include "Product/PlainVstHost.h"
#include "Product/ThreadFirstBlocks.h"
#include "RunTestInNewProcess.h"
#include "TempFolder.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace {

constexpr char kHostVariable[] = "ZORVIK_FIRST_BLOCKS_HOST";

// Runs the calling test again as a host of its own, with a home of its own; whether it passed.
void RunAsAHost()
{
    Zorvik::Tests::TempFolder home;
    const std::string output = (home.GetPath() / "output.txt").string();
    const ::testing::TestInfo* test = ::testing::UnitTest::GetInstance()->current_test_info();
    const pid_t host = Zorvik::Tests::StartTestInNewProcess(
        std::string(test->test_suite_name()) + "." + test->name(),
        {std::string(kHostVariable) + "=1", "HOME=" + home.GetPath().string(),
         "XDG_CONFIG_HOME=" + (home.GetPath() / ".config").string()},
        output);
    ASSERT_GT(host, 0);
    int status = 0;
    ASSERT_EQ(host, ::waitpid(host, &status, 0));
    std::ifstream file(output);
    std::stringstream text;
    text << file.rdbuf();
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << text.str().substr(0, 8000);
}

void ExpectNothingMade(const char* group, const std::vector<ThreadFirstBlocks::CThreadCounts>& threads,
                       bool syscallsCounted)
{
    for (std::size_t index = 0; index < threads.size(); ++index) {
        const ThreadFirstBlocks::CThreadCounts& thread = threads[index];
        EXPECT_TRUE(thread.processed) << group << " thread " << index + 1 << ": its blocks passed through";
        EXPECT_EQ(0, thread.first.allocations) << group << " thread " << index + 1 << ": first block";
        EXPECT_EQ(0, thread.later.allocations) << group << " thread " << index + 1 << ": later blocks";
        if (syscallsCounted) {
            EXPECT_EQ(0, thread.first.syscalls)
                << group << " thread " << index + 1 << ": first block, the first call " << thread.first.firstSyscall;
            EXPECT_EQ(0, thread.later.syscalls)
                << group << " thread " << index + 1 << ": later blocks, the first call " << thread.later.firstSyscall;
        }
    }
}

TEST(ThreadFirstBlocks, NoThreadAllocatesOrCallsTheSystemInItsFirstBlockInAHostThatLoadsTheModule)
{
    if (std::getenv(kHostVariable) != nullptr) {
        const ThreadFirstBlocks::CRun run = ThreadFirstBlocks::Run(ZORVIK_PRODUCT_MODULE);
        ASSERT_TRUE(run.played);
        std::fputs(ThreadFirstBlocks::Describe(run).c_str(), stdout);
        ExpectNothingMade("in turn", run.inTurn, run.syscallsCounted);
        ExpectNothingMade("pool", run.pool, run.syscallsCounted);
        return;
    }
    RunAsAHost();
}

TEST(ThreadFirstBlocks, ThreadsThatPlayedEndWhileTheModuleUnloadsRightAfterTheClose)
{
    if (std::getenv(kHostVariable) == nullptr) {
        RunAsAHost();
        return;
    }
    constexpr int kThreads = 8;
    ZorvikTest::CPlainHost host;
    ASSERT_TRUE(host.Load(ZORVIK_PRODUCT_MODULE));
    host.Dispatch(Platform::Vst2::effOpen);
    host.Start(48000.0f, 64);
    std::atomic<int> played{0};
    std::atomic<bool> end{false};
    // One thread's blocks at a time, as a host's graph plays an instance.
    std::mutex turn;
    std::vector<std::thread> threads;
    for (int index = 0; index < kThreads; ++index)
        threads.emplace_back([&] {
            {
                const std::lock_guard<std::mutex> mine(turn);
                EXPECT_TRUE(host.Play(20, 64));
            }
            played.fetch_add(1);
            while (!end.load())
                std::this_thread::yield();
        });
    while (played.load() < kThreads)
        std::this_thread::yield();
    host.Close();
    end.store(true);
    host.Unload();
    for (std::thread& thread : threads)
        thread.join();
}

// The example projects' copies of the module: the product's own runs the Gain script.
std::vector<std::string> ListScriptedModules()
{
    const std::filesystem::path product(ZORVIK_PRODUCT_MODULE);
    return {product.string(), (product.parent_path() / "Biquad.so").string()};
}

TEST(ThreadFirstBlocks, AHostStartingAThreadPerJobNeverAllocatesInABlockWithoutASetUp)
{
    if (std::getenv(kHostVariable) == nullptr) {
        RunAsAHost();
        return;
    }
    for (const std::string& module : ListScriptedModules()) {
        const ThreadFirstBlocks::CRun run = ThreadFirstBlocks::RunEndingThreads(module, 120);
        ASSERT_TRUE(run.played) << module;
        ExpectNothingMade(module.c_str(), run.inTurn, run.syscallsCounted);
    }
}

// The kernel gives an identifier out again once it has handed out every other one: a host
// making that many threads sees one come back.
int ReadThreadIdentifierLimit()
{
    int limit = 0;
    std::ifstream("/proc/sys/kernel/pid_max") >> limit;
    return limit;
}

TEST(ThreadFirstBlocks, FourHundredThreadsAndAReusedIdentifierLeaveNothingAfterTheCloseAndTheUnload)
{
    const int identifiers = ReadThreadIdentifierLimit();
    if (identifiers <= 0 || identifiers > 131072)
        GTEST_SKIP() << "thread identifiers come back only after " << identifiers;
    if (std::getenv(kHostVariable) == nullptr) {
        RunAsAHost();
        return;
    }
    // Other processes take identifiers too: the first one may be given to one of theirs.
    const ThreadFirstBlocks::CRun run = ThreadFirstBlocks::RunEndingThreads(ZORVIK_PRODUCT_MODULE, 400, 4 * identifiers);
    ASSERT_TRUE(run.played);
    ExpectNothingMade("in turn", run.inTurn, run.syscallsCounted);
    ASSERT_EQ(1u, run.pool.size()) << "the first thread's identifier never came back";
    ExpectNothingMade("given the first one's identifier", run.pool, run.syscallsCounted);
}

} // namespace
