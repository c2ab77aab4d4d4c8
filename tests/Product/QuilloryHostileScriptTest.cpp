#include "LoadedObjects.h"
#include "Product/QuilloryProductFolder.h"
#include "RunTestBounded.h"
#include "RunTestInNewProcess.h"
#include "TempFolder.h"
#include "ThreadHold.h"
#include "VSTPlugin/VstTestHost.h"

#include <gtest/gtest.h>

#include <dlfcn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <set>
#include <sstream>
#include <string>
#include <sys/stat.h>
#include <thread>
#include <vector>

namespace {

namespace Vst2 = Platform::Vst2;
using Clock = std::chrono::steady_clock;
using ZorvikTest::CVstTestHost;

// The scripted filter's limit for one script call is 2 s; beyond it a host may see the check's
// own period, one block, and the delays of a heavily loaded machine running the sanitized tests.
// A bound on a hang, not a timing figure: a call that is never aborted still fails it.
constexpr auto kWorstCall = std::chrono::seconds(30);
constexpr int kFrames = 64;
const char kStereoConfig[] =
    "<audio_config default_config=\"0\"><configs count=\"1\"><config0 name=\"Stereo\" inputs=\"2\" outputs=\"2\">"
    "<input_busses count=\"1\"><bus0 name=\"Input\" channels=\"2\"/></input_busses>"
    "<output_busses count=\"1\"><bus0 name=\"Output\" channels=\"2\"/></output_busses>"
    "</config0></configs></audio_config>";

// Writes 0.5 into every channel, then does the hostile part.
std::string BlockScript(const char* hostile, const char* more = "")
{
    return std::string("void processBlock(BlockData& data) {\n"
                       "  for (uint c = 0; c < data.samples.length(); ++c)\n"
                       "    for (uint i = 0; i < data.samplesToProcess; ++i) data.samples[c][i] = 0.5;\n") +
           hostile + "\n}\n" + more;
}

// The product module in a folder of its own, with a project that runs the given script.
class CHostileScriptFixture : public ::testing::Test {
protected:
    void TearDown() override { m_host.Unload(); }

    // Each script gets a module copy and data folder of its own. Without the stereo
    // configuration the project has none and the module's default channels.
    void Start(const std::string& script, bool stereo = true,
               const std::function<void(const std::filesystem::path& scripts)>& damage = nullptr)
    {
        const std::filesystem::path folder = m_folder.GetPath() / std::to_string(++m_started);
        std::filesystem::create_directories(folder);
        const std::string module = (folder / "Hostile.so").string();
        std::filesystem::copy_file(ZORVIK_PRODUCT_MODULE, module);
        const std::filesystem::path scripts = folder / "Hostile data" / "Resources" / "dsp-scripts";
        std::filesystem::create_directories(scripts);
        std::string project = ZorvikProductTest::MakeProductProject("QHst");
        if (stereo)
            project.insert(project.rfind("</Root>"), kStereoConfig);
        std::ofstream(scripts.parent_path() / "plugin.dat") << project;
        std::ofstream(scripts / "default.cxx") << script;
        if (damage)
            damage(scripts);
        m_earlierLogs = FindLogs();
        ASSERT_TRUE(m_host.Load(module.c_str()));
        ASSERT_TRUE(m_host.Instantiate());
        m_host.Dispatch(Vst2::effOpen);
        m_host.Dispatch(Vst2::effSetSampleRate, 0, 0, nullptr, 44100.0f);
        m_host.Dispatch(Vst2::effSetBlockSize, 0, kFrames);
        m_host.Dispatch(Vst2::effMainsChanged, 0, 1);
    }

    // One block of 0.25 on every input; remembers the longest block. The first two outputs are
    // kept for the test.
    void Process()
    {
        const Vst2::AEffect* effect = m_host.GetEffect();
        ASSERT_GE(effect->numOutputs, 2);
        std::vector<float> in(kFrames, 0.25f);
        std::vector<float*> inputs(static_cast<std::size_t>(effect->numInputs), in.data());
        std::vector<std::vector<float>> more(static_cast<std::size_t>(effect->numOutputs - 2),
                                             std::vector<float>(kFrames));
        std::vector<float*> outputs = {m_left.data(), m_right.data()};
        for (std::vector<float>& channel : more)
            outputs.push_back(channel.data());
        const auto begin = Clock::now();
        m_host.Process(inputs.data(), outputs.data(), kFrames);
        m_longestBlock = std::max(m_longestBlock, Clock::now() - begin);
    }

    // The DSP logs there are now.
    static std::set<std::filesystem::path> FindLogs()
    {
        const std::filesystem::path documents = std::filesystem::path(std::getenv("HOME")) / "Documents";
        std::set<std::filesystem::path> logs;
        std::error_code error;
        for (auto it = std::filesystem::recursive_directory_iterator(documents, error);
             it != std::filesystem::recursive_directory_iterator(); ++it)
        {
            if (it->path().filename().string().rfind("dsplog-", 0) == 0)
                logs.insert(it->path());
        }
        return logs;
    }

    // The instance's DSP log; empty when there is none. A closed instance's log goes once its
    // script has ended, on the script's thread: one whose shutdown hangs keeps its log until the
    // watchdog stops it, while the next instance runs.
    std::filesystem::path FindOwnLog() const
    {
        for (const std::filesystem::path& log : FindLogs())
        {
            if (m_earlierLogs.count(log) == 0)
                return log;
        }
        return {};
    }

    // The plug-in's log, kept across instances, as far as it was written out (of the home given,
    // else this process's).
    static std::string ReadPluginLog(const std::filesystem::path& home = std::getenv("HOME"))
    {
        const std::filesystem::path documents = home / "Documents";
        std::string text;
        std::error_code error;
        for (auto it = std::filesystem::recursive_directory_iterator(documents, error);
             it != std::filesystem::recursive_directory_iterator(); ++it)
        {
            if (it->path().filename() == "plugin.log")
            {
                std::stringstream read;
                read << std::ifstream(it->path()).rdbuf();
                text += read.str();
            }
        }
        return text;
    }

    // Runs the calling test again in a new process with a home of its own, whose plug-in's log
    // then tells only of that test's instances, bounded by an alarm there. Here it answers true
    // once that process ended, having expected it to pass, with that log; there it answers false.
    // The home goes here once that process ended, never under the module's threads there: they
    // may write on through that process's exit, and a child it forks removes, as it exits, what
    // that process's own objects made. Each such test's process exits without waiting for a thread
    // still going, so it runs without the sanitizers' leak checks: that thread, and what it holds,
    // are left to the exit on purpose, and it may end just before, unjoined.
    static bool RanWithHomeOfItsOwn(std::string& pluginLog)
    {
        constexpr char kHome[] = "ZORVIK_TEST_HOSTILE_HOME";
        if (const char* home = std::getenv(kHome)) {
            ::setenv("HOME", home, 1);
            ::alarm(120);
            return false;
        }
        const Zorvik::Tests::TempFolder own;
        const ::testing::TestInfo* test = ::testing::UnitTest::GetInstance()->current_test_info();
        EXPECT_EQ(0, Zorvik::Tests::RunTestInNewProcess(std::string(test->test_suite_name()) + "." + test->name(),
                                                        {std::string(kHome) + "=" + own.GetPath().string(),
                                                         "ASAN_OPTIONS=detect_leaks=0", "TSAN_OPTIONS=report_thread_leaks=0"}));
        pluginLog = ReadPluginLog(own.GetPath());
        return true;
    }

    // Whether the plug-in's log tells that many script calls stopped by the watchdog, waiting for
    // its writer up to the worst call.
    static bool AwaitStopsInPluginLog(int stops)
    {
        const auto deadline = Clock::now() + kWorstCall;
        while (Count(ReadPluginLog(), "aborted") < stops && Clock::now() < deadline)
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        return Count(ReadPluginLog(), "aborted") == stops;
    }

    // The instance's DSP log as far as it was written out.
    std::string ReadLog() const
    {
        const std::filesystem::path log = FindOwnLog();
        if (log.empty())
            return {};
        std::stringstream text;
        text << std::ifstream(log).rdbuf();
        return text.str();
    }

    // Processes until the script runs: its own samples come out, or, given a text, the log shows
    // it (a load that outlasts the set-up's wait goes on while blocks pass through); then 200
    // blocks more. The deadline bounds a hang only.
    void ProcessOnceTheScriptRuns(const char* logged = nullptr)
    {
        auto running = [this, logged] {
            return logged == nullptr ? m_left[0] == 0.5f : ReadLog().find(logged) != std::string::npos;
        };
        const auto deadline = Clock::now() + std::chrono::seconds(60);
        do
            Process();
        while (!running() && Clock::now() < deadline);
        ASSERT_TRUE(running()) << ReadLog();
        for (int block = 0; block < 200; ++block)
            Process();
    }

    static int Count(const std::string& text, const std::string& part)
    {
        int count = 0;
        for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + part.size()))
            ++count;
        return count;
    }

    bool OutputsAreFinite() const
    {
        for (const std::vector<float>* channel : {&m_left, &m_right})
            for (float value : *channel)
                if (!std::isfinite(value))
                    return false;
        return true;
    }

    Zorvik::Tests::TempFolder m_folder;
    int m_started = 0;
    std::set<std::filesystem::path> m_earlierLogs;
    CVstTestHost m_host;
    std::vector<float> m_left = std::vector<float>(kFrames, 9.0f);
    std::vector<float> m_right = std::vector<float>(kFrames, 9.0f);
    Clock::duration m_longestBlock{};
};

// A script may assign the handles of its block: the host keeps working on its own buffers and
// records, so neither this block nor the next is hurt, and nothing fails.
TEST_F(CHostileScriptFixture, HandleAssignmentsChangeNothingForTheHost)
{
    for (const char* assignment :
         {"@data.samples = null;", "@data.samples = array<array<double>>(0);", "@data.outputMidiEvents = null;",
          "@data.inputMidiEvents = null;", "@data.beginParamValues = null;", "@data.endParamValues = null;"})
    {
        SCOPED_TRACE(assignment);
        Start(BlockScript(assignment));
        ProcessOnceTheScriptRuns();
        EXPECT_EQ(m_left, std::vector<float>(kFrames, 0.5f)) << ReadLog();
        EXPECT_EQ(m_right, std::vector<float>(kFrames, 0.5f));
        const std::string log = ReadLog();
        EXPECT_EQ(Count(log, "Error"), 0) << log;
        EXPECT_EQ(Count(log, "Exception"), 0) << log;
        m_host.Unload();
    }
}

// A script path above the root, or a script that is a FIFO, failed the load instead of holding the
// host in the module's start for ever: the host gets its effect, whose log says why.
TEST_F(CHostileScriptFixture, ScriptFilesThatWouldNeverEndFailTheLoad)
{
    if (Zorvik::Tests::RanCurrentTestBounded(240))
        return;
    Start(BlockScript("") + "#include \"/../x.cxx\"\n");
    ProcessOnceTheScriptRuns("goes above the root");
    m_host.Unload();
    Start(BlockScript(""), true, [](const std::filesystem::path& scripts) {
        std::filesystem::remove(scripts / "default.cxx");
        ASSERT_EQ(::mkfifo((scripts / "default.cxx").c_str(), 0600), 0);
    });
    ProcessOnceTheScriptRuns("not a regular file");
}

// Scripts that hang or grow without end: each is stopped once, never holds the host past the
// limit, and the log names its failure once; the module goes once the last is stopped.
TEST_F(CHostileScriptFixture, RunawayScriptsAreStoppedOnce)
{
    const struct {
        std::string script;
        const char* failure; // in the log, once; null when the failure comes at close
        bool failsFirst;     // before any block of the script's own
        const char* orElse;  // the other way the same script may be stopped, or null
    } rows[] = {
        {BlockScript("", "int getTailSize() { while (true) {} return 0; }"), "aborted", true, nullptr},
        // Copying the last arrays below the memory limit can outlast the time limit on a slow or
        // sanitized build: the script is then stopped by the watchdog instead.
        {BlockScript("a.resize(a.length() * 2);", "array<double> a(1);"), "Out of memory", false, "aborted"},
        {BlockScript("", "void shutdown() { while (true) {} }"), nullptr, false, nullptr},
    };
    for (const auto& row : rows)
    {
        SCOPED_TRACE(row.script);
        Start(row.script);
        ProcessOnceTheScriptRuns(row.failsFirst ? row.failure : nullptr);
        EXPECT_TRUE(OutputsAreFinite());
        EXPECT_LT(m_longestBlock, kWorstCall);
        if (row.failure != nullptr)
        {
            const std::string log = ReadLog();
            const int stops = Count(log, row.failure) + (row.orElse != nullptr ? Count(log, row.orElse) : 0);
            EXPECT_EQ(stops, 1) << log;
        }
        const auto closing = Clock::now();
        m_host.Unload();
        EXPECT_LT(Clock::now() - closing, kWorstCall) << row.script;
        // A shutdown that hangs goes on after the unload until the watchdog stops it; the
        // process must not end beside that thread's end, which nobody would then reap. A bound
        // on a hang only.
        EXPECT_TRUE(m_host.AwaitModuleGone(std::chrono::seconds(60))) << row.script;
        m_longestBlock = {};
    }
}

// effClose waits only a moment for the script's thread: a shutdown that hangs still runs (its
// log is there) once the close has returned. Nor does the unload right after hold the host: it
// returns while the shutdown still hangs, the module staying loaded under it, and another thread
// of the host loads and unloads a library meanwhile (with the old unload, both waited the call
// limit, the other thread in the loader's lock). The watchdog is held meanwhile, so that a slow
// machine's close does not outlast the limit. Once the watchdog has stopped the shutdown, the
// host's next close gives the module back. In a process and a home of its own, the module's first
// there, without the leak checks: the next instance's shutdown hangs too, and the exit does not
// wait for it, so its thread may end just before, unjoined.
TEST_F(CHostileScriptFixture, AHangingShutdownHoldsNeitherTheCloseNorTheUnloadAndTheModuleGoesAfterwards)
{
    std::string pluginLog;
    if (RanWithHomeOfItsOwn(pluginLog))
        return;
    Start(BlockScript("", "void shutdown() { while (true) {} }"));
    ProcessOnceTheScriptRuns();
    const std::filesystem::path log = FindOwnLog();
    ASSERT_FALSE(log.empty());
    const std::string module = (m_folder.GetPath() / std::to_string(m_started) / "Hostile.so").string();
    ZorvikTests::CThreadHold watchdog("DSP watchdog");
    ASSERT_EQ(1, watchdog.CountThreads());
    m_host.Close();
    EXPECT_TRUE(std::filesystem::exists(log)) << "the close waited for the script's shutdown";
    m_host.Unload();
    EXPECT_TRUE(std::filesystem::exists(log)) << "the unload waited for the script's shutdown";
    EXPECT_TRUE(Zorvik::Tests::IsObjectLoaded(module.c_str())) << "the module went under its script's thread";
    std::thread([] {
        void* library = dlopen("libz.so.1", RTLD_NOW | RTLD_LOCAL);
        EXPECT_NE(library, nullptr) << dlerror();
        if (library != nullptr)
            dlclose(library);
    }).join();
    EXPECT_TRUE(std::filesystem::exists(log)) << "another thread's load waited for the script's shutdown";
    // The watchdog stops the shutdown; the host goes on adding and removing the plug-in, whose
    // next close gives back the module's hold.
    watchdog.Release();
    const auto deadline = Clock::now() + kWorstCall;
    while (std::filesystem::exists(log) && Clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    EXPECT_FALSE(std::filesystem::exists(log)) << "the script's shutdown was never stopped";
    CVstTestHost host;
    ASSERT_TRUE(host.Load(module.c_str()));
    ASSERT_TRUE(host.Instantiate());
    host.Dispatch(Vst2::effOpen);
    host.Unload();
}

// A host may fork while a closed instance's script still hangs in its shutdown on the module's
// threads; the child, which has none of them, exits at once without waiting for them (an alarm
// ends a child that hangs). In a process and a home of its own, which the child's exit would
// otherwise remove under the parent's writing, without the leak checks: what only the parent's
// other threads held is lost to a child that has none of them, and the parent too exits under the
// hanging shutdown, whose thread may end just before, unjoined.
TEST_F(CHostileScriptFixture, AChildForkedWhileAShutdownHangsExitsWithoutWaitingForIt)
{
    std::string pluginLog;
    if (RanWithHomeOfItsOwn(pluginLog))
        return;
    Start(BlockScript("", "void shutdown() { while (true) {} }"));
    ProcessOnceTheScriptRuns();
    m_host.Close();
    const pid_t child = ::fork();
    ASSERT_NE(child, -1);
    if (child == 0) {
        ::alarm(20);
        std::exit(0);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0)
        << "the child did not exit by itself (signal " << (WIFSIGNALED(status) ? WTERMSIG(status) : 0) << ")";
}

// A set-up change reloads the script; the old one's shutdown hangs until the watchdog stops it,
// which the host's resume does not wait for: it returns before the plug-in's log tells the stop
// (the watchdog is held until then: a resume that waited for the stop would never return).
// Every block afterwards is either the script's or, while the old script's shutdown hangs and the
// new script loads, the host's input passed through unchanged; none is held past the limit, and
// the new script runs in the end, after the stop. In a process and a home of its own, which exits
// without waiting for the new script's shutdown, which hangs too.
TEST_F(CHostileScriptFixture, AReloadWhoseOldScriptHangsInShutdownPassesBlocksThroughUntilTheNewScriptRuns)
{
    std::string pluginLog;
    if (RanWithHomeOfItsOwn(pluginLog))
        return;
    Start(BlockScript("", "void shutdown() { while (true) {} }"));
    ProcessOnceTheScriptRuns();
    m_host.Dispatch(Vst2::effMainsChanged, 0, 0);
    m_host.Dispatch(Vst2::effSetSampleRate, 0, 0, nullptr, 48000.0f);
    m_host.Dispatch(Vst2::effSetBlockSize, 0, 512);
    // The host's first set-up reloaded the script made at the instance's construction.
    ASSERT_TRUE(AwaitStopsInPluginLog(1)) << "the first set-up's reload tells the first script's stop";
    ZorvikTests::CThreadHold watchdog("DSP watchdog");
    ASSERT_EQ(1, watchdog.CountThreads());
    m_host.Dispatch(Vst2::effMainsChanged, 0, 1);
    EXPECT_EQ(Count(ReadPluginLog(), "aborted"), 1) << "the resume waited until the watchdog stopped the shutdown";
    watchdog.Release();
    m_longestBlock = {};
    int blocks = 0;
    // A bound on a hang only.
    const auto deadline = Clock::now() + std::chrono::seconds(60);
    do
    {
        std::fill(m_left.begin(), m_left.end(), 9.0f);
        std::fill(m_right.begin(), m_right.end(), 9.0f);
        Process();
        ++blocks;
        ASSERT_TRUE(m_left == std::vector<float>(kFrames, 0.5f) || m_left == std::vector<float>(kFrames, 0.25f))
            << "block " << blocks << " starts with " << m_left[0] << "\n" << ReadLog();
        ASSERT_EQ(m_right, m_left);
    } while (m_left[0] != 0.5f && Clock::now() < deadline);
    EXPECT_EQ(m_left[0], 0.5f) << "the new script runs after " << blocks << " blocks\n" << ReadLog();
    EXPECT_LT(m_longestBlock, kWorstCall);
    EXPECT_TRUE(AwaitStopsInPluginLog(2)) << "the plug-in's log tells the shutdown's stop";
    // The module's threads write on after the unload; the process ends once they have, not
    // beside the last of them.
    m_host.Unload();
    // A bound on a hang only.
    EXPECT_TRUE(m_host.AwaitModuleGone(std::chrono::seconds(60)));
}

// A host that exits right after closing an instance whose script's shutdown hangs is not held
// until the watchdog stops it: the process is gone before the plug-in's log tells the stop. The
// watchdog is held from the close on, so that it cannot stop the shutdown first however slow the
// exit. (The host's first set-up reloads the script made at the instance's construction, whose
// shutdown the watchdog stopped before the new script ran: the log tells that one.) In a process
// and a home of its own.
TEST_F(CHostileScriptFixture, AHangingShutdownDoesNotHoldTheExitAfterTheClose)
{
    std::string pluginLog;
    if (RanWithHomeOfItsOwn(pluginLog)) {
        EXPECT_EQ(Count(pluginLog, "aborted"), 1) << "the exit waited until the watchdog stopped the shutdown";
        return;
    }
    Start(BlockScript("", "void shutdown() { while (true) {} }"));
    ProcessOnceTheScriptRuns();
    ASSERT_TRUE(AwaitStopsInPluginLog(1)) << "the set-up's reload tells the first script's stop";
    ZorvikTests::CThreadHold watchdog("DSP watchdog");
    ASSERT_EQ(1, watchdog.CountThreads());
    m_host.Close();
    // Only the module's folder goes first, as it would with the test's end.
    std::error_code ignored;
    std::filesystem::remove_all(m_folder.GetPath(), ignored);
    std::exit(HasFailure() ? 1 : 0);
}

// A project without an audio configuration runs on the default channels. Set-ups that change
// nothing, as a host makes at every resume, keep the loaded script: it counts every block from
// the first, and the log holds one load and only grows.
TEST_F(CHostileScriptFixture, UnchangedSetUpsKeepTheScriptOfAProjectWithoutAudioConfig)
{
    Start("double blocks = 0;\n"
          "void processBlock(BlockData& data) {\n"
          "  blocks += 1;\n"
          "  for (uint c = 0; c < data.samples.length(); ++c)\n"
          "    for (uint i = 0; i < data.samplesToProcess; ++i) data.samples[c][i] = blocks;\n"
          "}\n",
          false);
    std::size_t logSize = 0;
    for (int block = 1; block <= 200; ++block)
    {
        if (block % 10 == 0)
        {
            m_host.Dispatch(Vst2::effMainsChanged, 0, 0);
            m_host.Dispatch(Vst2::effMainsChanged, 0, 1);
        }
        Process();
        ASSERT_EQ(m_left, std::vector<float>(kFrames, static_cast<float>(block))) << ReadLog();
        ASSERT_EQ(m_right, m_left);
        const std::size_t size = ReadLog().size();
        ASSERT_GE(size, logSize) << "block " << block;
        logSize = size;
    }
    const std::string log = ReadLog();
    EXPECT_EQ(Count(log, "Loading script file"), 1) << log;
    EXPECT_EQ(Count(log, "Script successfully loaded"), 1) << log;
}

} // namespace
