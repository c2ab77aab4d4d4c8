// What a host does as it lets the plug-in go (close and unload, close and exit, a set-up change,
// a fork and each of those in the child), crossed with what goes wrong around it (nothing; no
// effClose before dlclose; an exit while another thread is in VSTPluginMain; a file system that
// stalls 0.3 s or 2 s on unlink, rename, write and flock, or on making a folder; another process
// holding plugin.log; a
// script whose shutdown() never returns, or still runs as the host exits; a script that prints
// every block). In every row the
// host's process survives (no code of ours runs unmapped: it would die by a signal), the child of
// a fork exits with 0 in time, the records of the host's run reach plugin.log, its DSP log goes,
// and the module goes once nothing of it runs. Each row is a process of its own, with a home of
// its own and the stalling file system preloaded; the rows run side by side, so the table costs
// about as long as its slowest row.
#include "LogLockHolder.h"
#include "Product/PlainVstHost.h"
#include "RunTestInNewProcess.h"
#include "TempFolder.h"

#include <gtest/gtest.h>

#include <dlfcn.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace HostLetsGoTests {

namespace Vst2 = Platform::Vst2;
using ZorvikTest::Answer;
using ZorvikTest::CPlainHost;
using ZorvikTest::ModuleGoes;
namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

// What the host does once it played 20 blocks.
enum class EAction {
    kCloseUnload,     // effClose, then dlclose
    kCloseExit,       // effClose, then exit
    kSetupCloseUnload, // 44.1 kHz / 64 to 48 kHz / 512, 5 blocks, then effClose and dlclose
    kForkCloseExit,   // fork; the child plays 5 blocks, effCloses its copy and exits
    kForkUnloadExit,  // fork; the child plays 5 blocks, effCloses, dlcloses and exits
    kForkExit,        // fork; the child plays 5 blocks and exits
    kForkForkExit,    // fork; the child forks again, and that child exits
};

// What goes wrong around it.
enum class ETrouble {
    kNothing,
    kNoClose,         // the host unloads (or exits) without effClose
    kExitInEntry,     // the host exits while another of its threads is in VSTPluginMain
    kStallShort,      // unlink, rename, write and flock under Documents stall 0.3 s, 4 times
    kStallLong,       // they stall 2 s, once
    kFolderStall,     // making a folder under Documents stalls 2 s, every time (the log's are there)
    kLogHeld,         // another process holds plugin.log until the host let go
    kHangingShutdown, // the script's shutdown() prints, then never returns
    kSlowShutdown,    // the script's shutdown() works a while, then prints
    kPrintsEachBlock, // the script prints in every block
};

struct CRow {
    const char* name;
    EAction action;
    ETrouble trouble;
};

const std::vector<CRow>& Rows()
{
    static const std::vector<CRow> rows{
        {"closed and unloaded", EAction::kCloseUnload, ETrouble::kNothing},
        {"closed and unloaded, the disk stalling 0.3 s", EAction::kCloseUnload, ETrouble::kStallShort},
        {"closed and unloaded, the disk stalling 2 s", EAction::kCloseUnload, ETrouble::kStallLong},
        {"closed and unloaded, another process holding the log", EAction::kCloseUnload, ETrouble::kLogHeld},
        {"closed and unloaded, printing every block", EAction::kCloseUnload, ETrouble::kPrintsEachBlock},
        {"closed and exiting", EAction::kCloseExit, ETrouble::kNothing},
        {"closed and exiting, the disk stalling 0.3 s", EAction::kCloseExit, ETrouble::kStallShort},
        {"closed and exiting, the disk stalling 2 s", EAction::kCloseExit, ETrouble::kStallLong},
        {"closed and exiting, another process holding the log", EAction::kCloseExit, ETrouble::kLogHeld},
        {"closed and exiting, making a folder stalling 2 s", EAction::kCloseExit, ETrouble::kFolderStall},
        {"closed and exiting, printing every block", EAction::kCloseExit, ETrouble::kPrintsEachBlock},
        {"set-up changed, closed and unloaded", EAction::kSetupCloseUnload, ETrouble::kNothing},
        {"set-up changed, the disk stalling 0.3 s", EAction::kSetupCloseUnload, ETrouble::kStallShort},
        {"set-up changed, printing every block", EAction::kSetupCloseUnload, ETrouble::kPrintsEachBlock},
        {"forked, the child exiting", EAction::kForkExit, ETrouble::kNothing},
        {"forked, the child exiting, printing every block", EAction::kForkExit, ETrouble::kPrintsEachBlock},
        {"forked, the child forking again", EAction::kForkForkExit, ETrouble::kNothing},
        {"forked while the disk stalls 2 s, the child exiting", EAction::kForkExit, ETrouble::kStallLong},
        {"forked while another process holds the log, the child exiting", EAction::kForkExit, ETrouble::kLogHeld},
        {"forked, the child closing and exiting", EAction::kForkCloseExit, ETrouble::kNothing},
        {"forked, the child closing, unloading and exiting", EAction::kForkUnloadExit, ETrouble::kNothing},
        {"forked, the child closing and exiting, printing every block", EAction::kForkCloseExit,
         ETrouble::kPrintsEachBlock},
        {"forked while the disk stalls 0.3 s, the child closing and unloading", EAction::kForkUnloadExit,
         ETrouble::kStallShort},
        {"unloaded without effClose", EAction::kCloseUnload, ETrouble::kNoClose},
        {"exiting without effClose", EAction::kCloseExit, ETrouble::kNoClose},
        {"exiting while another thread is in VSTPluginMain", EAction::kCloseExit, ETrouble::kExitInEntry},
        {"closed and unloaded, shutdown() never returning", EAction::kCloseUnload, ETrouble::kHangingShutdown},
        {"closed and exiting, shutdown() never returning", EAction::kCloseExit, ETrouble::kHangingShutdown},
        {"closed and exiting at once, shutdown() still working", EAction::kCloseExit, ETrouble::kSlowShutdown},
        {"set-up changed, shutdown() never returning", EAction::kSetupCloseUnload, ETrouble::kHangingShutdown},
    };
    return rows;
}

const char kScriptBlock[] = "void processBlock(BlockData& data) {}\n";
const char kScriptPrintingBlock[] = "void processBlock(BlockData& data) { print(\"a block\"); }\n";
const char kScriptStart[] = "void initialize() { print(\"initialized for the table\"); }\n";
const char kScriptEnd[] = "void shutdown() { print(\"shut down for the table\"); }\n";
const char kScriptHangingEnd[] = "void shutdown() { print(\"shut down for the table\"); while (true) {} }\n";
// Some 50 ms of work in a release build (several times that in the sanitizers' builds), within the
// watchdog's bound on an idle machine, then the print: the close hands the rest to the reaper, and
// the exit comes. A loaded machine may stretch the work past the bound: the watchdog stops it then.
const char kScriptSlowEnd[] = "void shutdown() {\n"
                              "    double s = 0;\n"
                              "    for (uint i = 0; i < 100000000; ++i) s += i * 0.5;\n"
                              "    print(\"shut down for the table\");\n"
                              "}\n";

// What the log says in place of what a script printed after the exit cut it short.
constexpr char kCutText[] = "The process ended while the script still ran: what it printed after this is not in the log";
// What the log says of a script call the watchdog stopped.
constexpr char kAbortedText[] = "Error: script call aborted after running for more than";

constexpr char kRowVariable[] = "ZORVIK_TEST_LET_GO_ROW";
constexpr char kHomeVariable[] = "ZORVIK_TEST_LET_GO_HOME";
constexpr int kFrames = 64;
// Bounds on a hang only, generous for a loaded machine running the sanitized tests: a row that
// has not ended by then hangs, and a module not gone by then is held for ever.
constexpr auto kRowLimit = std::chrono::seconds(180);
constexpr auto kWriteLimit = std::chrono::seconds(60);

fs::path PluginLog(const fs::path& home)
{
    return home / "Documents" / "Zorvik" / "Zorvik Examples" / "Logs" / "plugin.log";
}

std::string ReadText(const fs::path& path)
{
    std::ifstream file(path);
    return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

int CountDspLogs(const fs::path& home)
{
    int count = 0;
    std::error_code error;
    for (auto it = fs::recursive_directory_iterator(home / "Documents", error);
         !error && it != fs::recursive_directory_iterator(); it.increment(error))
        count += it->path().filename().string().rfind("dsplog-", 0) == 0 ? 1 : 0;
    return count;
}

bool EventuallyTrue(const std::function<bool()>& condition)
{
    return ZorvikTest::EventuallyTrue(condition, kWriteLimit);
}

// The records of the host's run, in the log: the initialize() line, and the shutdown() line once
// the instance closed.
bool HasRecords(const fs::path& home, bool closed)
{
    const std::string log = ReadText(PluginLog(home));
    return log.find("] [DSP] [info] initialized for the table\n") != std::string::npos &&
           (!closed || log.find("] [DSP] [info] shut down for the table\n") != std::string::npos);
}

// The child of a fork: 5 blocks on its copy of the instance, then the row's end, within an alarm
// (a bound on a hang only).
[[noreturn]] void RunChild(CPlainHost& host, EAction action)
{
    ::alarm(60);
    if (action == EAction::kForkForkExit) {
        const pid_t grandchild = ::fork();
        if (grandchild == 0)
            std::exit(0);
        int status = 0;
        const bool exited = grandchild > 0 && ::waitpid(grandchild, &status, 0) == grandchild && WIFEXITED(status) &&
                            WEXITSTATUS(status) == 0;
        std::exit(exited ? 0 : 3);
    }
    host.Play(5, kFrames);
    if (action != EAction::kForkExit)
        host.Close();
    if (action == EAction::kForkUnloadExit)
        host.Unload();
    std::exit(0);
}

// One row, in this process (a new one, with its own home and the stalling file system).
void RunRow(const CRow& row, const fs::path& home)
{
    ::setenv("HOME", home.c_str(), 1);
    ::unsetenv("XDG_CONFIG_HOME");
    const fs::path folder = home / "module";
    fs::create_directories(folder);
    const std::string module = (folder / "LetGo.so").string();
    fs::copy_file(ZORVIK_PRODUCT_MODULE, module);
    fs::copy(ZORVIK_EXAMPLE_PROJECT, folder / "LetGo data", fs::copy_options::recursive);
    std::ofstream(folder / "LetGo data" / "Resources" / "dsp-scripts" / "default.cxx", std::ios::trunc)
        << kScriptStart << (row.trouble == ETrouble::kPrintsEachBlock ? kScriptPrintingBlock : kScriptBlock)
        << (row.trouble == ETrouble::kHangingShutdown ? kScriptHangingEnd
            : row.trouble == ETrouble::kSlowShutdown  ? kScriptSlowEnd
                                                      : kScriptEnd);
    std::unique_ptr<Zorvik::Tests::CLogLockHolder> holder;
    if (row.trouble == ETrouble::kLogHeld) {
        holder = std::make_unique<Zorvik::Tests::CLogLockHolder>(PluginLog(home));
        ASSERT_TRUE(holder->Locked());
    }
    using Arm = void (*)(int milliseconds, int count);
    const auto arm = reinterpret_cast<Arm>(dlsym(RTLD_DEFAULT, "zorvik_stall_arm"));
    const auto armFolders = reinterpret_cast<Arm>(dlsym(RTLD_DEFAULT, "zorvik_stall_arm_folders"));
    const bool stalls = row.trouble == ETrouble::kStallShort || row.trouble == ETrouble::kStallLong;
    ASSERT_TRUE((!stalls || arm != nullptr) && (row.trouble != ETrouble::kFolderStall || armFolders != nullptr))
        << "the stalling file system is not preloaded";

    CPlainHost host;
    ASSERT_TRUE(host.Load(module)) << dlerror();
    host.Dispatch(Vst2::effOpen);
    host.Start(44100.0f, kFrames);
    host.Play(20, kFrames);
    if (row.trouble == ETrouble::kStallShort)
        arm(300, 4);
    else if (row.trouble == ETrouble::kStallLong)
        arm(2000, 1);
    if (row.trouble == ETrouble::kFolderStall) {
        // Once the log's folders are made: writing into them makes none.
        ASSERT_TRUE(EventuallyTrue([&home] { return HasRecords(home, false); }));
        armFolders(2000, 1000);
    }

    switch (row.action) {
    case EAction::kForkCloseExit:
    case EAction::kForkUnloadExit:
    case EAction::kForkExit:
    case EAction::kForkForkExit: {
        const pid_t child = ::fork();
        if (child == 0)
            RunChild(host, row.action);
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0)
            << "the child of the fork did not exit with 0 by itself (status " << status << ")";
        break;
    }
    case EAction::kSetupCloseUnload:
        host.Dispatch(Vst2::effMainsChanged, 0, 0);
        host.Start(48000.0f, 512);
        host.Play(5, 512);
        break;
    default: break;
    }

    // An exit lets the other process go first: its lock is not what the row shows then.
    const auto exitRow = [&holder] {
        if (holder != nullptr)
            holder->Release();
        std::exit(::testing::Test::HasFailure() ? 1 : 0);
    };
    if (row.trouble == ETrouble::kExitInEntry) {
        // The host's scanning thread makes instances on end; the exit comes once it has made one,
        // while it is in the entry point again or about to be.
        static std::atomic<int> made{0};
        std::thread scanner([entry = host.entry] {
            for (;;) {
                entry(&Answer);
                made.fetch_add(1);
                made.notify_all();
            }
        });
        scanner.detach();
        made.wait(0);
        exitRow();
    }
    if (row.trouble != ETrouble::kNoClose)
        host.Close();
    if (row.action == EAction::kCloseExit)
        exitRow();
    host.Unload();
    if (holder != nullptr) {
        EXPECT_TRUE(holder->Release()) << "the other process held the log until the host let go";
    }
    if (row.trouble == ETrouble::kNoClose) {
        // The instance never closed keeps the module mapped under its threads: a leak, never a
        // crash. Its records still reach the log.
        void* still = dlopen(module.c_str(), RTLD_NOW | RTLD_NOLOAD);
        EXPECT_NE(still, nullptr) << "the module went under the threads of an instance still open";
        if (still != nullptr)
            dlclose(still);
        EXPECT_TRUE(EventuallyTrue([&home] { return HasRecords(home, false); }))
            << "the records of the run reach plugin.log:\n" << ReadText(PluginLog(home)).substr(0, 2000);
        exitRow();
    }
    // Once the module went, none of its threads runs: what they were to write is written.
    EXPECT_TRUE(ModuleGoes(module, kWriteLimit)) << "the module goes once nothing of it runs: a hold was lost";
    EXPECT_TRUE(HasRecords(home, true)) << "the records of the run reach plugin.log:\n"
                                        << ReadText(PluginLog(home)).substr(0, 2000);
    EXPECT_EQ(0, CountDspLogs(home)) << "the DSP log goes";
}

// Which rows' records reach the log although the process exited: those the close wrote.
bool ExitKeepsRecords(const CRow& row)
{
    return row.action == EAction::kCloseExit &&
           (row.trouble == ETrouble::kNothing || row.trouble == ETrouble::kPrintsEachBlock ||
            row.trouble == ETrouble::kFolderStall);
}

// The records of a run whose exit came while shutdown() still ran: the initialize() line, and
// shutdown()'s end: its print or, in its place, the log's word that the exit cut the script short
// or that the watchdog stopped it first.
bool HasRecordsOfTheEnd(const fs::path& home)
{
    const std::string log = ReadText(PluginLog(home));
    return HasRecords(home, false) &&
           (log.find("] [DSP] [info] shut down for the table\n") != std::string::npos ||
            log.find("] [DSP] [warning] " + std::string(kCutText)) != std::string::npos ||
            log.find("] [DSP] [error] " + std::string(kAbortedText)) != std::string::npos);
}

struct CRunning {
    std::size_t row;
    pid_t process;
    fs::path home;
    Clock::time_point started;
};

TEST(HostLetsGo, NothingOfOursRunsAfterTheHostLetsGoAndItsRecordsReachTheLog)
{
    if (const char* index = std::getenv(kRowVariable)) {
        RunRow(Rows().at(std::stoul(index)), std::getenv(kHomeVariable));
        return;
    }
    Zorvik::Tests::TempFolder folder;
    const auto start = [&folder](std::size_t index) {
        const CRow& row = Rows()[index];
        const fs::path home = folder.GetPath() / std::to_string(index);
        fs::create_directories(home);
        std::vector<std::string> variables{std::string(kRowVariable) + "=" + std::to_string(index),
                                           std::string(kHomeVariable) + "=" + home.string(),
                                           "ZORVIK_STALL_UNDER=" + (home / "Documents").string(),
                                           "LD_PRELOAD=" + ZorvikTest::PreloadWith(ZORVIK_STALL_SHIM)};
        // What only the forgotten threads held is lost to a child or an exit that does not wait
        // for them, and the threads themselves are never joined there.
        for (const auto& [name, option] : {std::pair{"ASAN_OPTIONS", "detect_leaks=0"},
                                           std::pair{"TSAN_OPTIONS", "report_thread_leaks=0"}}) {
            const char* given = std::getenv(name);
            variables.push_back(std::string(name) + "=" + (given != nullptr ? std::string(given) + ":" : "") + option);
        }
        const pid_t process = Zorvik::Tests::StartTestInNewProcess(
            "HostLetsGo.NothingOfOursRunsAfterTheHostLetsGoAndItsRecordsReachTheLog", std::move(variables),
            (home / "output.txt").string());
        EXPECT_GT(process, 0) << row.name;
        return CRunning{index, process, home, Clock::now()};
    };
    // Side by side, a few at a time: the stalls mostly sleep.
    constexpr std::size_t kAtOnce = 6;
    std::vector<CRunning> running;
    std::size_t next = 0;
    while (next < Rows().size() || !running.empty()) {
        while (next < Rows().size() && running.size() < kAtOnce)
            running.push_back(start(next++));
        for (auto it = running.begin(); it != running.end();) {
            const CRow& row = Rows()[it->row];
            int status = 0;
            const pid_t ended = it->process > 0 ? ::waitpid(it->process, &status, WNOHANG) : it->process;
            if (ended == 0 && Clock::now() - it->started < kRowLimit) {
                ++it;
                continue;
            }
            if (ended == 0) {
                ::kill(it->process, SIGKILL);
                ::waitpid(it->process, &status, 0);
                ADD_FAILURE() << row.name << ": the host hangs";
            } else {
                EXPECT_TRUE(ended > 0 && WIFEXITED(status) && WEXITSTATUS(status) == 0)
                    << row.name << ": the host " << (WIFSIGNALED(status) ? "died by signal " : "ended with status ")
                    << (WIFSIGNALED(status) ? WTERMSIG(status) : WEXITSTATUS(status)) << "\n"
                    << ReadText(it->home / "output.txt").substr(0, 6000);
                if (ExitKeepsRecords(row)) {
                    EXPECT_TRUE(HasRecords(it->home, true)) << row.name << ": the records reach plugin.log";
                }
                if (row.trouble == ETrouble::kSlowShutdown) {
                    EXPECT_TRUE(HasRecordsOfTheEnd(it->home))
                        << row.name << ": shutdown()'s print, the cut or the watchdog's stop reaches plugin.log:\n"
                        << ReadText(PluginLog(it->home)).substr(0, 2000);
                }
            }
            it = running.erase(it);
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
}

} // namespace HostLetsGoTests
