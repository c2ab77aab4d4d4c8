// A host that loads the product's module with dlopen, as hosts do, after making 40 pthread keys
// of its own, and plays it from 40 new threads in turn (each left alive) and from a pool of 4:
// no thread allocates or makes a system call inside its first block or its later ones. The host
// is a process of its own (this program run again), so that the module is loaded there as in a
// host and its thread-local storage, if it had any on the way, would be allocated as a host's.
#include "Product/ThreadFirstBlocks.h"
#include "RunTestInNewProcess.h"
#include "TempFolder.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

namespace {

constexpr char kHostVariable[] = "ZORVIK_FIRST_BLOCKS_HOST";

void ExpectNothingMade(const char* group, const std::vector<ThreadFirstBlocks::CThreadCounts>& threads,
                       bool syscallsCounted)
{
    for (std::size_t index = 0; index < threads.size(); ++index) {
        const ThreadFirstBlocks::CThreadCounts& thread = threads[index];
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
    Zorvik::Tests::TempFolder home;
    const std::string output = (home.GetPath() / "output.txt").string();
    const pid_t host = Zorvik::Tests::StartTestInNewProcess(
        "ThreadFirstBlocks.NoThreadAllocatesOrCallsTheSystemInItsFirstBlockInAHostThatLoadsTheModule",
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

} // namespace
