#include "PluginsFilters/CQuilloryFilter.h"
#include "Platform/System/UserFolders.h"
#include "AllocationCounter.h"
#include "NativeThrowingModule/NativeThrowingEntries.h"
#include "QuilloryTestChannels.h"
#include "RunTestInNewProcess.h"
#include "TempFolder.h"
#include "Zorvik/CoreUtilities/CLogWriter.h"
#include "Zorvik/System/CEndingThreads.h"

#include <gtest/gtest.h>

#include <signal.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <thread>

using namespace PluginsFilters;
using Zorvik::Tests::CQuilloryTestChannels;
using Zorvik::Tests::ReadFile;
using Zorvik::Tests::TempFolder;

namespace {

class CNativeTestFilter : public CQuilloryFilter {
public:
    using CQuilloryFilter::CQuilloryFilter;
    using CQuilloryFilter::RequestScriptLoad;
    using CQuilloryFilter::Reset;
    using CQuilloryFilter::WantSilence;

    // The module stays the one in the factory folder, as a player's script does.
    const char* GetRequestedScriptPath(const Zorvik::Audio::DSP::IConstFilterProperties&) const override
    {
        return "%FACTORY_SCRIPTS_PATH%/default.x64";
    }
    std::string ReadLog()
    {
        FlushLog();
        return ReadFile(GetLogFilePath());
    }
    double Status()
    {
        ComputeOutputData();
        return GetPrivateOutputParamValues().GetValueAt(0);
    }
};

// The thread a module reported for "<what> thread <id>", or -1.
long ReportedNativeThread(const std::string& log, const std::string& what)
{
    const std::size_t line = log.find(what + " thread ");
    return line == std::string::npos ? -1 : std::stol(log.substr(line + what.size() + 8));
}

constexpr int kNativeFilterBlock = 16;

class CQuilloryNativeFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        Platform::RedirectUserFolders(home.GetPath().c_str());
        std::filesystem::create_directories(temp);
        settings.scriptsFolder = factory.GetPath().c_str();
        settings.scriptFileName = "default.x64";
    }
    // The log's writer is done with the home before it goes.
    void TearDown() override
    {
        Zorvik::CoreUtilities::CLogWriter::WaitUntilWritten();
        Platform::RedirectUserFolders(nullptr);
    }

    void InstallModule(const char* name)
    {
        std::filesystem::copy_file(std::string(ZORVIK_NATIVE_TEST_MODULES) + "/" + name + ".x64", ModulePath(),
                                   std::filesystem::copy_options::overwrite_existing);
    }
    std::string ModulePath() const { return factory.PathOf("default.x64"); }
    int CountCopies() const
    {
        int copies = 0;
        for (const auto& entry : std::filesystem::directory_iterator(temp))
            copies += entry.path().filename().string().rfind("Qvy", 0) == 0 ? 1 : 0;
        return copies;
    }

    // A filter set up at 48 kHz for 2 in 2 out; setting it up loads the module.
    std::unique_ptr<CNativeTestFilter> MakeFilter()
    {
        auto filter = std::make_unique<CNativeTestFilter>(settings, 2, 2);
        Zorvik::Audio::DSP::FilterSetupData setup;
        setup.maxBlockSize = kNativeFilterBlock;
        setup.inputsCount = 2;
        setup.outputsCount = 2;
        filter->Setup(48000.0, setup);
        return filter;
    }
    void Process(CQuilloryFilter& filter, CQuilloryTestChannels& in, CQuilloryTestChannels& out)
    {
        Zorvik::Audio::DSP::FilterProcessData data;
        data.inputs = &in.Streams();
        data.outputs = &out.Streams();
        data.samplesCount = kNativeFilterBlock;
        filter.Process(data);
    }

    Zorvik::Tests::LongTemporaryFolder longTemporaryFolder;
    TempFolder home;
    TempFolder factory;
    const std::filesystem::path temp = home.GetPath() / "Temp";
    PlayerSettings settings;
};

// A block module runs in the worker's turn, but on the calling thread as a sample module does.
TEST_F(CQuilloryNativeFixture, ModulesLoadOnTheWorkerAndProcessOnTheCallingThread)
{
    const struct {
        const char* module;
        const char* processing;
        float output;
    } cases[] = {
        // The gain starts at 0 % of its range.
        {"NativeGain", "processSample", 0.0f},
        {"NativeGainWithBlock", "processSample", 0.0f},
        {"NativeBlock", "processBlock", 1.0f},
    };
    const long caller = static_cast<long>(::syscall(SYS_gettid));
    for (const auto& row : cases)
    {
        InstallModule(row.module);
        auto filter = MakeFilter();
        CQuilloryTestChannels in(2, kNativeFilterBlock, 0.5f);
        CQuilloryTestChannels out(2, kNativeFilterBlock, 9.0f);
        Process(*filter, in, out);
        // Blocks after the first (whose thread report allocates in the log) allocate nothing on
        // the audio thread.
        Zorvik::Tests::AllocationCounter allocations;
        for (int block = 0; block < 3; ++block)
            Process(*filter, in, out);
        allocations.Stop();
        EXPECT_EQ(0, allocations.GetCount()) << row.module;
        const std::string log = filter->ReadLog();
        EXPECT_EQ(0u, log.find("Loading native script file: " + ModulePath() + "\n")) << log;
        EXPECT_NE(std::string::npos, log.find("Script successfully loaded\n")) << log;
        const long loader = ReportedNativeThread(log, "initialize");
        const long processor = ReportedNativeThread(log, row.processing);
        EXPECT_NE(caller, loader) << row.module << ": modules load on the worker";
        EXPECT_EQ(caller, processor) << row.module << "\n" << log;
        EXPECT_EQ(std::string::npos, log.find("processBlock called")) << "processSample wins";
        EXPECT_EQ(row.output, out[1][kNativeFilterBlock - 1]) << row.module;
        EXPECT_EQ(0.0, filter->Status());
        EXPECT_EQ(1.0, filter->GetPrivateOutputParamValues().GetValueAt(filter->GetLayout().GetSourceKindIndex()))
            << "a native script";
    }
}

TEST_F(CQuilloryNativeFixture, ModulesThatCannotLoadAreLoggedAndPassedBy)
{
    const char kCannotProcess[] = "Error: The native module exports neither processSample nor processBlock, and has "
                                  "nothing to process audio with (an export is marked QVY_EXPORT, and in C++ stands in "
                                  "an extern \"C\" block)\n";
    const struct {
        const char* module;
        const char* errors;
    } cases[] = {
        {"", ""},
        {nullptr, "Error: Failed to load module:\n"},
        {"NativeUnresolvedImport", "Error: Failed to load module:\n"},
        {"NativeInitializeFails", "'initialize' function returned false\n"},
        {"NativeExportsNothing", kCannotProcess},
        {"NativeWithoutProcessing", kCannotProcess},
    };
    for (const auto& row : cases)
    {
        std::filesystem::remove(ModulePath());
        if (row.module == nullptr)
            factory.WriteFile("default.x64", "a text file, not a module");
        else if (row.module[0] != 0)
            InstallModule(row.module);
        const std::string shown = row.module == nullptr ? "text file" : row.module[0] == 0 ? "missing file" : row.module;
        {
            auto filter = MakeFilter();
            const std::string log = filter->ReadLog();
            const std::string loading = "Loading native script file: " + ModulePath() + "\n" + row.errors;
            EXPECT_EQ(0u, log.find(loading)) << shown << "\n" << log;
            const std::string last = "Error: failed to initialize script\n";
            ASSERT_GE(log.size(), last.size());
            EXPECT_EQ(last, log.substr(log.size() - last.size())) << shown;
            const std::string reason = log.substr(loading.size(), log.size() - loading.size() - last.size());
            if (row.module == nullptr)
                EXPECT_NE(std::string::npos, reason.find(ModulePath() + ":"))
                    << "the loader's reason names the module's file, not its copy: " << reason;
            else if (std::string(row.module) == "NativeUnresolvedImport")
                EXPECT_NE(std::string::npos, reason.find("undefined symbol: QvyFunctionNobodyProvides")) << reason;
            else
                EXPECT_EQ("", reason) << shown << ": no message of its own";
            EXPECT_EQ(2.0, filter->Status()) << shown;

            CQuilloryTestChannels in(2, kNativeFilterBlock, 0.5f);
            CQuilloryTestChannels out(2, kNativeFilterBlock, 9.0f);
            Process(*filter, in, out);
            EXPECT_EQ(0.5f, out[1][3]) << shown << ": audio passes through";
        }
        EXPECT_EQ(0, CountCopies()) << shown << ": the copy goes with the filter";
    }
}

TEST_F(CQuilloryNativeFixture, ReloadingTakesTheRebuiltModuleFromAFreshCopy)
{
    InstallModule("NativeGain");
    {
        auto filter = MakeFilter();
        EXPECT_EQ(0, CountCopies()) << "the copy is in memory: a process that ends now leaves no file";
        // The file is replaced while its copy is loaded, as a rebuild does.
        InstallModule("NativeBlock");
        filter->RequestScriptLoad("%FACTORY_SCRIPTS_PATH%/default.x64", true);
        EXPECT_EQ(0, CountCopies());
        CQuilloryTestChannels in(2, kNativeFilterBlock, 0.5f);
        CQuilloryTestChannels out(2, kNativeFilterBlock, 9.0f);
        Process(*filter, in, out);
        Process(*filter, in, out);
        EXPECT_EQ(1.0f, out[0][0]) << filter->ReadLog();
    }
    EXPECT_EQ(0, CountCopies());
}

std::string PluginLogPath(const TempFolder& home)
{
    return (home.GetPath() / "Documents" / "Tarnwick Audio" / "Tarnwick's Quillory" / "Logs" / "plugin.log").string();
}

// A module that throws in any entry fails as a script does: the instance lives on, with the
// module, the entry and what it threw in its logs, the module is called no more, and blocks pass
// through after it (the block it failed in is silent). The calls are a host's: blocks, then its
// queries, a reset, a block again. The module doubles what it processes.
TEST_F(CQuilloryNativeFixture, AModuleThatThrowsFailsAsAScriptAndTheInstanceGoesOn)
{
    // The first block's output: passed through after a failure in the load or the block's
    // set-up, processed when the failure comes after it, silent when it comes in it.
    const struct {
        const char* entry;
        float firstBlock;
    } cases[] = {
        {"initialize", 0.5f},
        {"reset", 0.5f},
        {"updateInputParameters", 0.5f},
        {"updateInputParametersForBlock", 0.5f},
        {"computeOutputData", 1.0f},
        {"getTailSize", 1.0f},
        {"getLatency", 1.0f},
        {"wantSilence", 1.0f},
        {"processBlock", 0.0f},
        {"processSample", 0.0f},
        {"shutdown", 1.0f},
    };
    for (const auto& row : cases)
    {
        SCOPED_TRACE(row.entry);
        InstallModule((std::string("NativeThrowsIn_") + row.entry).c_str());
        const std::string told = "Error: The native module " + ModulePath() + " threw in " + row.entry + ": " +
                                 Zorvik::Tests::NativeThrownIn(row.entry) + "\n";
        const bool atEnd = std::string(row.entry) == "shutdown";
        {
            auto filter = MakeFilter();
            CQuilloryTestChannels in(2, kNativeFilterBlock, 0.5f);
            CQuilloryTestChannels out(2, kNativeFilterBlock, 9.0f);
            Process(*filter, in, out);
            EXPECT_EQ(row.firstBlock, out[1][kNativeFilterBlock - 1]);
            Process(*filter, in, out);
            filter->GetTailSize();
            filter->GetLatency();
            filter->WantSilence();
            filter->ComputeOutputData();
            filter->Reset();
            Process(*filter, in, out);
            EXPECT_EQ(atEnd ? 1.0f : 0.5f, out[1][kNativeFilterBlock - 1]) << "blocks pass through after the failure";
            EXPECT_EQ(atEnd ? 0.0 : 2.0, filter->Status());
            const std::string log = filter->ReadLog();
            EXPECT_EQ(atEnd ? std::string::npos : log.find(told), log.rfind(told)) << "told once:\n" << log;
            EXPECT_EQ(std::string::npos, log.find("called after the throw")) << log;
        }
        Zorvik::CoreUtilities::CLogWriter::WaitUntilWritten();
        const std::string kept = ReadFile(PluginLogPath(home));
        EXPECT_NE(std::string::npos, kept.find("[DSP] [error] " + told)) << kept;
    }
}

// The calls of a block that a module fails in are told without allocating on the audio thread
// (the modules throw what takes no memory).
TEST_F(CQuilloryNativeFixture, AModuleThatFailsInABlockIsToldWithoutAllocating)
{
    for (const std::string entry : {"processBlock", "getLatency"})
    {
        SCOPED_TRACE(entry);
        InstallModule(("NativeThrowsIn_" + entry).c_str());
        auto filter = MakeFilter();
        EXPECT_EQ(0.0, filter->Status()) << "nothing failed before the blocks";
        CQuilloryTestChannels in(2, kNativeFilterBlock, 0.5f);
        CQuilloryTestChannels out(2, kNativeFilterBlock, 9.0f);
        Zorvik::Tests::AllocationCounter allocations;
        for (int block = 0; block < 3; ++block)
            Process(*filter, in, out);
        allocations.Stop();
        EXPECT_EQ(0, allocations.GetCount());
        EXPECT_EQ(2.0, filter->Status());
        EXPECT_NE(std::string::npos, filter->ReadLog().find(" threw in " + entry + ": ")) << filter->ReadLog();
    }
}

// A module that ends the thread it is called on (as a host's cancellation does) ends that thread
// only: its end passes through the plug-in, and the instance goes on without the module, its
// blocks passing through.
TEST_F(CQuilloryNativeFixture, AModuleThatEndsItsThreadEndsThatThreadOnly)
{
    InstallModule("NativeEndsThreadIn_processBlock");
    auto filter = MakeFilter();
    CQuilloryTestChannels in(2, kNativeFilterBlock, 0.5f);
    CQuilloryTestChannels out(2, kNativeFilterBlock, 9.0f);
    bool returned = false;
    std::thread audio([&] {
        Process(*filter, in, out);
        returned = true;
    });
    audio.join();
    EXPECT_FALSE(returned) << "the thread ended in the block";
    // The next block finds the module failed, as a failing block is silent, and later ones pass.
    Process(*filter, in, out);
    EXPECT_EQ(0.0f, out[1][kNativeFilterBlock - 1]);
    Process(*filter, in, out);
    EXPECT_EQ(0.5f, out[1][kNativeFilterBlock - 1]);
    EXPECT_EQ(2.0, filter->Status());
    const std::string log = filter->ReadLog();
    EXPECT_NE(std::string::npos,
              log.find("Error: The native module " + ModulePath() + " ended the thread it was called on in processBlock\n"))
        << log;
    EXPECT_EQ(std::string::npos, log.find("called after the throw")) << log;
}

// A module that ends the filter's worker thread, in a load or as the instance ends, ends that
// thread only: the instance goes on without the module, its blocks passing through; a load asked
// for later runs on a new worker, whether it fails so again or takes the fixed file (by a set-up
// here); and the instance closes. The module doubles what it processes.
TEST_F(CQuilloryNativeFixture, AModuleThatEndsTheWorkersThreadLeavesTheInstanceGoingOn)
{
    for (const std::string entry : {"initialize", "shutdown"})
    {
        SCOPED_TRACE(entry);
        const bool inLoad = entry == "initialize";
        InstallModule(("NativeEndsThreadIn_" + entry).c_str());
        const std::string told =
            "Error: The native module " + ModulePath() + " ended the thread it was called on in " + entry + "\n";
        {
            auto filter = MakeFilter();
            CQuilloryTestChannels in(2, kNativeFilterBlock, 0.5f);
            CQuilloryTestChannels out(2, kNativeFilterBlock, 9.0f);
            Process(*filter, in, out);
            EXPECT_EQ(inLoad ? 0.5f : 1.0f, out[1][kNativeFilterBlock - 1]);
            if (inLoad)
            {
                EXPECT_EQ(2.0, filter->Status());
                EXPECT_NE(std::string::npos, filter->ReadLog().find(told)) << filter->ReadLog();
                filter->RequestScriptLoad("%FACTORY_SCRIPTS_PATH%/default.x64", true);
                Process(*filter, in, out);
                EXPECT_EQ(0.5f, out[1][kNativeFilterBlock - 1]);
                EXPECT_NE(std::string::npos, filter->ReadLog().find(told)) << "failed again:\n" << filter->ReadLog();
                InstallModule("NativeBlock");
                Zorvik::Audio::DSP::FilterSetupData setup;
                setup.maxBlockSize = kNativeFilterBlock;
                setup.inputsCount = 2;
                setup.outputsCount = 2;
                filter->Setup(44100.0, setup);
                Process(*filter, in, out);
                Process(*filter, in, out);
                EXPECT_EQ(1.0f, out[0][0]) << filter->ReadLog();
            }
        }
        Zorvik::CoreUtilities::CLogWriter::WaitUntilWritten();
        const std::string kept = ReadFile(PluginLogPath(home));
        EXPECT_NE(std::string::npos, kept.find("[DSP] [error] " + told)) << kept;
        EXPECT_EQ(0, CountCopies());
    }
}

constexpr char kHungShutdownOutput[] = "ZORVIK_TEST_HUNG_SHUTDOWN_OUTPUT";
const char kHungShutdownTold[] = "A native DSP module's shutdown() did not return: ";

std::string ReadText(const std::string& path)
{
    std::ifstream file(path);
    return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

// A module whose shutdown() never returns holds a thread of its own instance only. Each of three
// instances, made one after the other, loads it, loads it again at a set-up change (the first
// copy's shutdown hangs) and processes with the second copy; each is let go as a host's close
// lets it go, which returns; and standard error names the module whose shutdown did not return.
// In a process of its own, whose exit the hung threads must not hold either.
TEST_F(CQuilloryNativeFixture, AShutdownThatNeverReturnsHoldsOnlyItsOwnInstancesThread)
{
    const char* output = std::getenv(kHungShutdownOutput);
    if (output == nullptr) {
        const std::string path = home.PathOf("child.txt");
        std::vector<std::string> variables{std::string(kHungShutdownOutput) + "=" + path};
        // What only the hung threads hold stays theirs until the exit.
        for (const auto& [name, option] : {std::pair{"ASAN_OPTIONS", "detect_leaks=0"},
                                           std::pair{"TSAN_OPTIONS", "report_thread_leaks=0"}}) {
            const char* given = std::getenv(name);
            variables.push_back(std::string(name) + "=" + (given != nullptr ? std::string(given) + ":" : "") + option);
        }
        const pid_t child = Zorvik::Tests::StartTestInNewProcess(
            "CQuilloryNativeFixture.AShutdownThatNeverReturnsHoldsOnlyItsOwnInstancesThread", variables, path);
        ASSERT_GT(child, 0);
        // A bound on a hang only.
        const auto limit = std::chrono::steady_clock::now() + std::chrono::minutes(3);
        int status = 0;
        pid_t ended = 0;
        while ((ended = ::waitpid(child, &status, WNOHANG)) == 0 && std::chrono::steady_clock::now() < limit)
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        if (ended == 0) {
            ::kill(child, SIGKILL);
            ::waitpid(child, &status, 0);
        }
        EXPECT_TRUE(ended == child && WIFEXITED(status) && WEXITSTATUS(status) == 0)
            << "the process hangs or failed (status " << status << "):\n" << ReadText(path).substr(0, 6000);
        return;
    }
    settings.scriptCallLimit = std::chrono::milliseconds(300);
    InstallModule("NativeBlockHangingShutdown");
    for (int instance = 0; instance < 3; ++instance) {
        SCOPED_TRACE(instance);
        std::unique_ptr<CNativeTestFilter> filter = MakeFilter();
        Zorvik::Audio::DSP::FilterSetupData setup;
        setup.maxBlockSize = kNativeFilterBlock;
        setup.inputsCount = 2;
        setup.outputsCount = 2;
        filter->Setup(44100.0, setup);
        CQuilloryTestChannels in(2, kNativeFilterBlock, 0.5f);
        CQuilloryTestChannels out(2, kNativeFilterBlock, 9.0f);
        // A load that outlasts the set-up's wait on a loaded machine goes on while blocks pass.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
        do
            Process(*filter, in, out);
        while (out[1][0] != 1.0f && std::chrono::steady_clock::now() < deadline &&
               (std::this_thread::sleep_for(std::chrono::milliseconds(5)), true));
        EXPECT_EQ(1.0f, out[1][0]) << "the second copy processes:\n" << filter->ReadLog();
        // As a host's close: it returns although the module's shutdown never does.
        Zorvik::System::CEndingThreads::Keep(filter.release());
    }
    // Told once the watchdog's limit passed, by each closed instance's worker.
    const auto told = [output] { return ReadText(output).find(kHungShutdownTold) != std::string::npos; };
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (!told() && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    const std::string text = ReadText(output);
    EXPECT_NE(std::string::npos, text.find(kHungShutdownTold + ModulePath())) << text.substr(0, 3000);
    // The exit goes on without the hung threads, which keep what they use.
    std::error_code ignored;
    std::filesystem::remove_all(factory.GetPath(), ignored);
    std::filesystem::remove_all(home.GetPath(), ignored);
    std::exit(::testing::Test::HasFailure() ? 1 : 0);
}

} // namespace
