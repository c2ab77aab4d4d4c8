#include "Zorvik/CoreUtilities/CLogWriter.h"

#include "Zorvik/Core/IMessageLog.h"
#include "Zorvik/CoreUtilities/CLogChannel.h"

#include "LogLockHolder.h"
#include "RunTestBounded.h"
#include "TempFolder.h"

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <sstream>
#include <string>
#include <thread>

namespace CLogWriterTests {

using Zorvik::CoreUtilities::CLogChannel;
using Zorvik::CoreUtilities::CLogWriter;
using Zorvik::Tests::ReadFile;
using Zorvik::Tests::TempFolder;

std::shared_ptr<CLogChannel> MakeChannel(const TempFolder& folder, const std::string& file, std::size_t ring = 64 * 1024)
{
    CLogChannel::CSettings settings;
    settings.filePath = folder.PathOf(file);
    settings.keptLogPath = folder.PathOf("Logs/plugin.log");
    settings.plugin = "Writer Test";
    settings.source = "DSP";
    settings.ringCapacity = ring;
    return std::make_shared<CLogChannel>(std::move(settings));
}

int CountLines(const std::string& text, const std::string& part)
{
    int count = 0;
    for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + part.size()))
        ++count;
    return count;
}

// Waits for the writer's passes until the log holds the text, for the retries after another
// process let go of it. The minute only ends a wait for what never comes, on a loaded machine.
std::string ReadOnceItHolds(const std::string& path, const std::string& text)
{
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    std::string log = ReadFile(path);
    while (log.find(text) == std::string::npos && std::chrono::steady_clock::now() < deadline) {
        CLogWriter::WaitUntilWritten();
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
        log = ReadFile(path);
    }
    return log;
}

// While another process holds the kept log, every message from outside a block waits whole, as
// many as there are; of the messages of blocks 4096 wait, and one record where the rest would have
// been counts them, naming the plug-in and the source like the messages it stands for.
TEST(CLogWriter, WhileAnotherProcessHoldsTheKeptLogOnlyBlockMessagesAreLeftOutAndCounted)
{
    TempFolder folder;
    const std::string log = folder.PathOf("Logs/plugin.log");
    Zorvik::Tests::CLogLockHolder holder(log);
    ASSERT_TRUE(holder.Locked());
    auto channel = MakeChannel(folder, "dsplog-1.txt", 4 * 1024 * 1024);
    ASSERT_TRUE(CLogWriter::AddChannel(channel));
    constexpr int kWhole = 6000;
    constexpr int kBlock = 5000;
    for (int i = 0; i < kWhole; ++i)
        channel->Post(Zorvik::Core::kMessageInformation, 0, ("whole " + std::to_string(i)).c_str());
    for (int i = 0; i < kBlock; ++i)
        ASSERT_TRUE(channel->PushFromBlock(Zorvik::Core::kMessageInformation, 0, ("block " + std::to_string(i)).c_str()));
    channel->Post(Zorvik::Core::kMessageInformation, 0, "the last whole one");
    CLogWriter::Wake();
    ASSERT_TRUE(CLogWriter::WaitUntilWritten());
    EXPECT_TRUE(holder.Release());
    const std::string written = ReadOnceItHolds(log, "the last whole one\n");
    EXPECT_EQ(CountLines(written, "] [Writer Test] [DSP] [info] whole "), kWhole);
    EXPECT_EQ(CountLines(written, "] [Writer Test] [DSP] [info] block "), 4096);
    EXPECT_NE(written.find("] [Writer Test] [DSP] [warning] " + std::to_string(kBlock - 4096) +
                           " messages of blocks are left out here: another process held the log\n"),
              std::string::npos);
    channel->Close();
    EXPECT_TRUE(CLogWriter::AwaitEnd(std::chrono::seconds(60))); // a hang bound, generous for a loaded machine
}

// A child forked while the writer runs has none of its threads: its
// instances' channels take nothing more (their files are the parent's), closing one returns, and
// a channel of its own gets a writer of the child's own, which writes it. The bounds end hangs
// only: generous, for a loaded machine.
TEST(CLogWriter, AForkedChildTakesNothingForItsParentsChannelsAndWritesItsOwn)
{
    if (Zorvik::Tests::RanCurrentTestBounded(120))
        return;
    TempFolder folder;
    auto parents = MakeChannel(folder, "dsplog-parent.txt");
    ASSERT_TRUE(CLogWriter::AddChannel(parents));
    parents->Post(Zorvik::Core::kMessageInformation, 0, "the parent talks");
    ASSERT_TRUE(CLogWriter::WaitUntilWritten());
    for (int round = 0; round < 8; ++round) {
        const pid_t child = ::fork();
        if (child == 0) {
            parents->Post(Zorvik::Core::kMessageInformation, 0, "the child talks on the parent's channel");
            const bool inherited = parents->IsClosed();
            parents->Close();
            auto own = MakeChannel(folder, "dsplog-child-" + std::to_string(round) + ".txt");
            const bool added = CLogWriter::AddChannel(own);
            own->Post(Zorvik::Core::kMessageInformation, 0, "the child's own");
            const bool written = CLogWriter::WaitUntilWritten() &&
                                 ReadFile(folder.PathOf("dsplog-child-" + std::to_string(round) + ".txt"))
                                         .find("the child's own") != std::string::npos;
            own->Close();
            const bool ended = CLogWriter::AwaitEnd(std::chrono::seconds(60));
            if (!(inherited && added && written && ended))
                std::fprintf(stderr, "child: parent's channel closed %d, own added %d, written %d, ended %d\n",
                             inherited, added, written, ended);
            ::_exit(inherited && added && written && ended ? 0 : 1);
        }
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "round " << round << ", status " << status;
    }
    parents->Close();
    EXPECT_TRUE(CLogWriter::AwaitEnd(std::chrono::seconds(60)));
    EXPECT_FALSE(std::filesystem::exists(folder.PathOf("dsplog-parent.txt"))) << "the parent's file is its own to remove";
}

} // namespace CLogWriterTests
