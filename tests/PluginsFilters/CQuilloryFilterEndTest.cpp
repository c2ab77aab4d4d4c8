#include "QuilloryProcessingFixture.h"
#include "ThreadHold.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <string>

using Zorvik::Tests::CQuilloryProcessingFixture;

namespace {

// A filter let go by its owner (an instance closing) hands its script to the worker as its last
// command and returns: a shutdown that hangs still runs when the owner has gone on, until the
// watchdog stops it; the log goes with the script, and the filter's threads then end. The watchdog
// is held until the owner has looked, however long that takes.
TEST_F(CQuilloryProcessingFixture, AFilterLetGoEndsItsScriptOnTheWorkerWhileItsOwnerGoesOn)
{
    settings.scriptCallLimit = std::chrono::milliseconds(500);
    auto filter = MakeFilter("void shutdown() { while (true) {} }\n"
                             "void processBlock(BlockData& data) {}\n",
                             2, 2);
    filter->WaitForScriptLoad();
    const std::filesystem::path log = filter->GetLogFilePath();
    Zorvik::CoreUtilities::CLogWriter::WaitUntilWritten();
    ASSERT_TRUE(std::filesystem::exists(log));

    ZorvikTests::CThreadHold watchdog("DSP watchdog");
    ASSERT_GE(watchdog.CountThreads(), 1);
    filter->RequestEnd();
    EXPECT_FALSE(filter->AwaitEnd(std::chrono::milliseconds(0))) << "the script's shutdown still runs on the worker";
    EXPECT_TRUE(std::filesystem::exists(log));
    watchdog.Release();
    EXPECT_TRUE(AwaitEndPastHangingShutdown(*filter)) << "the watchdog stops the shutdown, and the threads end";
    Zorvik::CoreUtilities::CLogWriter::WaitUntilWritten();
    EXPECT_FALSE(std::filesystem::exists(log)) << "the log goes with the script";
    filter.reset();
}

} // namespace
