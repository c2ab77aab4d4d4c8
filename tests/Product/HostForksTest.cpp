// A host that forks while its audio thread plays: the child (no exec) inherits the instance with
// whatever the audio thread held at the fork, and that thread never runs in the child to let it
// go. The child plays, suspends, closes, unloads and exits by itself in time, wherever the fork
// landed: inside a block (the host forks from its transport callback, which the plug-in calls in
// the middle of a block, so the block's locks are held at the fork every time), or anywhere while
// a heavy script plays without pause (most forks land inside the script's call, which the child
// then never makes again: its blocks pass through). Each row is a process of its own with a home
// of its own; a child that has not exited by a generous bound hangs.
#include "Product/PlainVstHost.h"
#include "RunTestInNewProcess.h"
#include "TempFolder.h"

#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace HostForksTests {

namespace Vst2 = Platform::Vst2;
using ZorvikTest::CPlainHost;
namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

// Where the fork lands.
enum class EMoment {
    kInsideBlock,     // the audio thread is inside a block, in the host's transport callback
    kWhilePlaying,    // anywhere, 8 times, while a heavy script plays without pause
};

// What the child does with its copy of the instance before it exits.
enum class EChild {
    kClose,   // effClose
    kSuspend, // effMainsChanged(0)
    kPlay,    // 5 blocks
    kAll,     // 5 blocks, effMainsChanged(0), effClose and dlclose
};

struct CRow {
    const char* name;
    EMoment moment;
    EChild child;
};

const std::vector<CRow>& Rows()
{
    static const std::vector<CRow> rows{
        {"forked inside a block, the child closing", EMoment::kInsideBlock, EChild::kClose},
        {"forked inside a block, the child suspending", EMoment::kInsideBlock, EChild::kSuspend},
        {"forked inside a block, the child playing", EMoment::kInsideBlock, EChild::kPlay},
        {"forked inside a block, the child playing, suspending, closing and unloading", EMoment::kInsideBlock,
         EChild::kAll},
        {"forked while a heavy script plays, each child playing, suspending, closing and unloading",
         EMoment::kWhilePlaying, EChild::kAll},
    };
    return rows;
}

// A script that asks for the transport before every block, so that the plug-in calls the host in
// the middle of each one.
const char kTransportScript[] = "void updateInputParametersForBlock(const TransportInfo@ transport) {}\n"
                                "void processBlock(BlockData& data) {}\n";
// A script whose blocks take most of the audio thread's time.
const char kHeavyScript[] = "double state = 0;\n"
                            "void processBlock(BlockData& data) {\n"
                            "    double s = state;\n"
                            "    for (uint i = 0; i < 200000; ++i)\n"
                            "        s = s * 0.5 + 1;\n"
                            "    state = s;\n"
                            "}\n";

constexpr char kRowVariable[] = "ZORVIK_TEST_FORK_ROW";
constexpr char kHomeVariable[] = "ZORVIK_TEST_FORK_HOME";
constexpr int kFrames = 64;
constexpr int kForksWhilePlaying = 8;
// A child or a row that has not ended by then hangs: bounds on a hang only, generous for a loaded
// machine running the sanitized tests.
constexpr auto kChildLimit = std::chrono::seconds(60);
constexpr auto kRowLimit = std::chrono::seconds(240);

// The fork inside a block: the audio thread, in the host's transport callback, tells that it is
// there and waits until the main thread has forked. Atomics only: a condition that the parent's
// audio thread waits in would come into the child with a waiter it could never destroy.
std::atomic<int> g_forkInNextCall{0};
std::atomic<int> g_insideBlock{0};
std::atomic<int> g_forked{0};
Vst2::VstTimeInfo g_time{};

Vst2::VstIntPtr AnswerWithTransport(Vst2::AEffect*, int opcode, int, Vst2::VstIntPtr, void* ptr, float)
{
    switch (opcode) {
    case Vst2::audioMasterVersion: return 2400;
    case Vst2::audioMasterCanDo: return std::strcmp(static_cast<const char*>(ptr), "sendVstTimeInfo") == 0 ? 1 : 0;
    case Vst2::audioMasterGetTime:
        if (g_forkInNextCall.exchange(0) == 1) {
            g_insideBlock.store(1);
            g_insideBlock.notify_all();
            g_forked.wait(0);
        }
        return reinterpret_cast<Vst2::VstIntPtr>(&g_time);
    default: return 0;
    }
}

// Whether 5 blocks came out as they went in: neither script changes the samples, and a script
// call the child cannot make passes them through.
bool PlaysThrough(const CPlainHost& host)
{
    constexpr float kInput = 0.25f;
    std::vector<float> in(kFrames, kInput);
    std::vector<std::vector<float>> out(8, std::vector<float>(kFrames));
    std::vector<float*> inputs(8, in.data());
    std::vector<float*> outputs;
    for (auto& channel : out)
        outputs.push_back(channel.data());
    bool through = true;
    for (int block = 0; block < 5; ++block) {
        for (auto& channel : out)
            std::fill(channel.begin(), channel.end(), 0.0f);
        host.effect->processReplacing(host.effect, inputs.data(), outputs.data(), kFrames);
        for (int channel = 0; channel < 2; ++channel)
            through = through && std::all_of(out[channel].begin(), out[channel].end(),
                                             [](float sample) { return sample == kInput; });
    }
    return through;
}

// The child's part: 0 when its calls went well, and always by itself (the parent bounds it).
[[noreturn]] void RunChild(CPlainHost& host, EChild child)
{
    bool through = true;
    switch (child) {
    case EChild::kClose: host.Dispatch(Vst2::effClose); break;
    case EChild::kSuspend: host.Dispatch(Vst2::effMainsChanged, 0, 0); break;
    case EChild::kPlay: through = PlaysThrough(host); break;
    case EChild::kAll:
        through = PlaysThrough(host);
        host.Close();
        host.Unload();
        break;
    }
    std::exit(through ? 0 : 3);
}

// Waits for the child by the bound; kills one that hangs.
void ExpectChildExits(pid_t child, const char* what)
{
    ASSERT_GT(child, 0) << "the fork failed";
    int status = 0;
    pid_t ended = 0;
    const auto deadline = Clock::now() + kChildLimit;
    while ((ended = ::waitpid(child, &status, WNOHANG)) == 0 && Clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    if (ended == 0) {
        ::kill(child, SIGKILL);
        ::waitpid(child, &status, 0);
        ADD_FAILURE() << what << ": the child hangs";
        return;
    }
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0)
        << what << ": the child " << (WIFSIGNALED(status) ? "died by signal " : "ended with status ")
        << (WIFSIGNALED(status) ? WTERMSIG(status) : WEXITSTATUS(status));
}

// One row, in this process (a new one, with its own home).
void RunRow(const CRow& row, const fs::path& home)
{
    ::setenv("HOME", home.c_str(), 1);
    ::unsetenv("XDG_CONFIG_HOME");
    const fs::path folder = home / "module";
    fs::create_directories(folder);
    const std::string module = (folder / "Forks.so").string();
    fs::copy_file(ZORVIK_PRODUCT_MODULE, module);
    fs::copy(ZORVIK_EXAMPLE_PROJECT, folder / "Forks data", fs::copy_options::recursive);
    std::ofstream(folder / "Forks data" / "Resources" / "dsp-scripts" / "default.cxx", std::ios::trunc)
        << (row.moment == EMoment::kInsideBlock ? kTransportScript : kHeavyScript);

    CPlainHost host;
    host.callback = &AnswerWithTransport;
    ASSERT_TRUE(host.Load(module)) << dlerror();
    host.Dispatch(Vst2::effOpen);
    host.Start(44100.0f, kFrames);

    // The host's audio thread plays without pause until the row is done, into buffers made
    // beforehand: a fork waits for the sanitizers' allocator, and would land between blocks.
    std::atomic<bool> playing{true};
    std::atomic<int> blocks{0};
    std::thread audio([&] {
        std::vector<float> in(kFrames, 0.25f);
        std::vector<std::vector<float>> out(8, std::vector<float>(kFrames));
        std::vector<float*> inputs(8, in.data());
        std::vector<float*> outputs;
        for (auto& channel : out)
            outputs.push_back(channel.data());
        while (playing.load()) {
            host.effect->processReplacing(host.effect, inputs.data(), outputs.data(), kFrames);
            blocks.fetch_add(1);
            blocks.notify_all();
        }
    });
    const auto awaitBlocks = [&blocks](int count) {
        for (int seen = blocks.load(); seen < count; seen = blocks.load())
            blocks.wait(seen);
    };
    awaitBlocks(20);

    if (row.moment == EMoment::kInsideBlock) {
        g_forkInNextCall.store(1);
        g_insideBlock.wait(0);
        const pid_t child = ::fork();
        if (child == 0)
            RunChild(host, row.child);
        g_forked.store(1);
        g_forked.notify_all();
        ExpectChildExits(child, row.name);
    } else {
        for (int fork = 0; fork < kForksWhilePlaying; ++fork) {
            awaitBlocks(blocks.load() + 3);
            const pid_t child = ::fork();
            if (child == 0)
                RunChild(host, row.child);
            ExpectChildExits(child, row.name);
        }
    }

    playing.store(false);
    audio.join();
    host.Close();
    host.Unload();
}

struct CRunning {
    std::size_t row;
    pid_t process;
    fs::path home;
    Clock::time_point started;
};

std::string ReadText(const fs::path& path)
{
    std::ifstream file(path);
    return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

TEST(HostForks, AChildForkedWhileTheAudioThreadPlaysPlaysClosesUnloadsAndExitsInTime)
{
    if (const char* index = std::getenv(kRowVariable)) {
        RunRow(Rows().at(std::stoul(index)), std::getenv(kHomeVariable));
        return;
    }
    Zorvik::Tests::TempFolder folder;
    std::vector<CRunning> running;
    for (std::size_t index = 0; index < Rows().size(); ++index) {
        const fs::path home = folder.GetPath() / std::to_string(index);
        fs::create_directories(home);
        std::vector<std::string> variables{std::string(kRowVariable) + "=" + std::to_string(index),
                                           std::string(kHomeVariable) + "=" + home.string()};
        // What only the audio thread held is lost to the child, which never joins it.
        for (const auto& [name, option] : {std::pair{"ASAN_OPTIONS", "detect_leaks=0"},
                                           std::pair{"TSAN_OPTIONS", "report_thread_leaks=0"}}) {
            const char* given = std::getenv(name);
            variables.push_back(std::string(name) + "=" + (given != nullptr ? std::string(given) + ":" : "") + option);
        }
        const pid_t process = Zorvik::Tests::StartTestInNewProcess(
            "HostForks.AChildForkedWhileTheAudioThreadPlaysPlaysClosesUnloadsAndExitsInTime", std::move(variables),
            (home / "output.txt").string());
        EXPECT_GT(process, 0) << Rows()[index].name;
        running.push_back(CRunning{index, process, home, Clock::now()});
    }
    for (const CRunning& each : running) {
        if (each.process <= 0)
            continue;
        const CRow& row = Rows()[each.row];
        int status = 0;
        pid_t ended = 0;
        while ((ended = ::waitpid(each.process, &status, WNOHANG)) == 0 && Clock::now() - each.started < kRowLimit)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        if (ended == 0) {
            ::kill(each.process, SIGKILL);
            ::waitpid(each.process, &status, 0);
            ADD_FAILURE() << row.name << ": the host hangs\n" << ReadText(each.home / "output.txt").substr(0, 6000);
            continue;
        }
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0)
            << row.name << ": the host " << (WIFSIGNALED(status) ? "died by signal " : "ended with status ")
            << (WIFSIGNALED(status) ? WTERMSIG(status) : WEXITSTATUS(status)) << "\n"
            << ReadText(each.home / "output.txt").substr(0, 6000);
    }
}

} // namespace HostForksTests
