#include "AllocationCounter.h"
#include "LogLockHolder.h"
#include "RunTestInNewProcess.h"
#include "TempFolder.h"
#include "VSTPlugin/VstTestHost.h"
#include "Zorvik/Core/IMessageLog.h"
#include "Zorvik/CoreUtilities/CLogWriter.h"
#include "Zorvik/CoreUtilities/CMemMessageLog.h"
#include "Zorvik/SkinEngine/ReportSkinLoadingMessages.h"
#include "Zorvik/System/ModuleAndUserFolders.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <thread>
#include <vector>

namespace QuilloryLogTests {

namespace Vst2 = Platform::Vst2;
using ZorvikTest::CVstTestHost;

constexpr int kFrames = 64;

std::filesystem::path Home()
{
    return std::getenv("HOME");
}

// Every file under the home (folders not: those of the user's data stay).
std::set<std::string> HomeTree()
{
    std::set<std::string> tree;
    std::error_code error;
    for (auto it = std::filesystem::recursive_directory_iterator(Home(), error);
         !error && it != std::filesystem::recursive_directory_iterator(); it.increment(error))
        if (!it->is_directory())
            tree.insert(it->path().string());
    return tree;
}

// Every plug-in's log under the home, one after the other.
std::string ReadPluginLogs()
{
    std::string logs;
    std::error_code error;
    for (auto it = std::filesystem::recursive_directory_iterator(Home(), error);
         !error && it != std::filesystem::recursive_directory_iterator(); it.increment(error))
        if (it->path().filename() == "plugin.log")
            logs += Zorvik::Tests::ReadFile(it->path().string());
    return logs;
}

// The instance logs in the tree: those of earlier instances go once their scripts have ended,
// which may be while a later test runs.
std::set<std::string> InstanceLogsOf(const std::set<std::string>& tree)
{
    std::set<std::string> logs;
    for (const std::string& path : tree)
        if (std::filesystem::path(path).filename().string().rfind("dsplog-", 0) == 0)
            logs.insert(path);
    return logs;
}

// The home's files but the paths given, once they equal those given, or at the deadline (a bound
// on a hang only): an instance's log goes on the log's own thread once the instance has ended,
// and an unload that finds another thread of the module still running leaves that to the
// module's threads.
std::set<std::string> HomeTreeOnceItIs(const std::set<std::string>& expected, const std::set<std::string>& passedOver)
{
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    const auto tree = [&passedOver] {
        std::set<std::string> kept = HomeTree();
        for (const std::string& path : passedOver)
            kept.erase(path);
        return kept;
    };
    std::set<std::string> now = tree();
    while (now != expected && std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
        now = tree();
    }
    return now;
}

// The example's plug-in's log.
std::filesystem::path ExamplesPluginLog()
{
    return Home() / "Documents" / "Zorvik" / "Zorvik Examples" / "Logs" / "plugin.log";
}

constexpr char kExitHome[] = "ZORVIK_TEST_LOG_EXIT_HOME";

// The product module beside a copy of the example project, its script replaced when given.
class CQuilloryLogFixture : public ::testing::Test {
protected:
    void TearDown() override { m_host.Unload(); }

    std::string Install(const char* script = nullptr)
    {
        const std::string module = m_folder.PathOf("Quill.so");
        std::filesystem::copy_file(ZORVIK_PRODUCT_MODULE, module);
        std::filesystem::copy(ZORVIK_EXAMPLE_PROJECT, m_folder.PathOf("Quill data"),
                              std::filesystem::copy_options::recursive);
        if (script != nullptr)
            std::ofstream(m_folder.PathOf("Quill data/Resources/dsp-scripts/default.cxx"), std::ios::trunc) << script;
        return module;
    }

    static bool Play(CVstTestHost& host, const std::string& module)
    {
        if (!host.Load(module.c_str()) || !host.Instantiate())
            return false;
        host.Dispatch(Vst2::effOpen);
        host.Dispatch(Vst2::effSetSampleRate, 0, 0, nullptr, 48000.0f);
        host.Dispatch(Vst2::effSetBlockSize, 0, kFrames);
        host.Dispatch(Vst2::effMainsChanged, 0, 1);
        std::vector<float> in(kFrames, 0.25f), left(kFrames), right(kFrames);
        float* inputs[] = {in.data(), in.data()};
        float* outputs[] = {left.data(), right.data()};
        for (int block = 0; block < 10; ++block)
            host.Process(inputs, outputs, kFrames);
        return true;
    }

    Zorvik::Tests::TempFolder m_folder;
    CVstTestHost m_host;
};

// A host that loads the plug-in, plays it, closes and unloads it, or exits without the unload, as
// a scan does, leaves no file behind: the DSP log goes, and a load that went well keeps no record
// in the plug-in's log. The plug-in's folders stay: the user's with its presets and skins, and the
// logs'. The exit runs in a new process, with this home.
TEST_F(CQuilloryLogFixture, ALoadThatPlaysClosesAndGoesLeavesItsFoldersButNoFile)
{
    const std::string module = Install();
    if (const char* home = std::getenv(kExitHome)) {
        // This process's own home goes at its exit; the module writes in the parent's.
        ::setenv("HOME", home, 1);
        CVstTestHost host;
        const int status = Play(host, module) ? 0 : 3;
        host.Close();
        std::error_code ignored;
        std::filesystem::remove_all(m_folder.GetPath(), ignored);
        std::exit(status);
    }
    // Logs of earlier tests' instances may still be there, and go meanwhile.
    std::set<std::string> before = HomeTree();
    const std::set<std::string> earlierLogs = InstanceLogsOf(before);
    for (const std::string& log : earlierLogs)
        before.erase(log);
    ASSERT_TRUE(Play(m_host, module));
    m_host.Unload();
    EXPECT_EQ(before, HomeTreeOnceItIs(before, earlierLogs)) << "after the unload";
    EXPECT_TRUE(std::filesystem::is_directory(ExamplesPluginLog().parent_path()));
    for (const char* folder : {"Presets", "Skins"})
        EXPECT_TRUE(std::filesystem::is_directory(ExamplesPluginLog().parent_path().parent_path() / "ZorvikGain" / folder))
            << folder;

    EXPECT_EQ(0, Zorvik::Tests::RunTestInNewProcess("CQuilloryLogFixture.ALoadThatPlaysClosesAndGoesLeavesItsFoldersButNoFile",
                                                    {std::string(kExitHome) + "=" + Home().string()}));
    EXPECT_EQ(before, HomeTreeOnceItIs(before, earlierLogs)) << "after the exit";
}

// A script that prints in every block while another process holds the plug-in's log locked: every
// block is processed while the lock is held, without an allocation, and the messages reach the
// log once it is free, naming the plug-in and its script.
TEST_F(CQuilloryLogFixture, ABlockThatPrintsNeverWaitsForAnotherProcessHoldingThePluginsLog)
{
    const std::string module = Install("void processBlock(BlockData& data) { print(\"block\"); }\n");
    Zorvik::Tests::CLogLockHolder holder(ExamplesPluginLog());
    ASSERT_TRUE(holder.Locked());
    ASSERT_TRUE(Play(m_host, module));
    Vst2::AEffect* effect = m_host.GetEffect();
    std::vector<float> in(kFrames, 0.25f), left(kFrames), right(kFrames);
    float* inputs[] = {in.data(), in.data()};
    float* outputs[] = {left.data(), right.data()};
    long long allocations = -1;
    m_host.RunOnAudioThread([&] {
        Zorvik::Tests::AllocationCounter counter;
        for (int block = 0; block < 300; ++block)
            effect->processReplacing(effect, inputs, outputs, kFrames);
        allocations = counter.GetCount();
    });
    EXPECT_EQ(0, allocations);
    EXPECT_TRUE(holder.Release()) << "the blocks waited for the lock";
    m_host.Unload();
    // The log's thread holds the module until it has written what waited for the lock.
    EXPECT_TRUE(m_host.AwaitModuleGone(std::chrono::seconds(30)));
    const std::string log = Zorvik::Tests::ReadFile(ExamplesPluginLog().string());
    EXPECT_NE(std::string::npos, log.find("] [Zorvik Gain: Resources/dsp-scripts/default.cxx] [DSP] [info] block\n"))
        << log.substr(0, 2000);
}

// The editor's boxes are kept in the plug-in's log naming the plug-in and the skin they speak of,
// from the data folder: several plug-ins of a package share the log, and each has a default.xml.
TEST(QuilloryPluginLog, AnEditorsRecordNamesTheSkinFromTheDataFolder)
{
    char* dataFolder = nullptr;
    Zorvik::System::GetModuleDataFolder(dataFolder);
    const std::string skin = std::string(dataFolder) + "/Skins/default.xml";
    delete[] dataFolder;
    Zorvik::CoreUtilities::CMemMessageLog report;
    report.LogMessage(Zorvik::Core::kMessageError, "XML: unexpected end of input", 0);
    Zorvik::AppEngine::KeepSkinLoadingMessages(report, true, false, skin.c_str());
    ASSERT_TRUE(Zorvik::CoreUtilities::CLogWriter::WaitUntilWritten());
    const std::string log = ReadPluginLogs();
    EXPECT_NE(std::string::npos,
              log.find(": Skins/default.xml] [editor] [error] BRENZ Loading Error: There were errors while loading "
                       "default.xml:\n"))
        << log;
}

} // namespace QuilloryLogTests
