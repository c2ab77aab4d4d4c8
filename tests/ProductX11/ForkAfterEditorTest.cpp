// A host that forks once the product's editor was shown in its process, and whose child (no exec)
// calls exit(): the editor open at the fork, closed before it, or the instance closed too with
// only the module loaded (which the child may unload first); or whose child closes its copy of
// the instance first (effMainsChanged(0), effClose), after effEditClose or without it. The editor
// left threads of the module's own in the parent (the editor's thread, the skin scripts'
// watchdog), which the child has none of: its close and its exit wait for none of them and
// destroy nothing they were waiting in. Each row is a process of its own; a child that has not
// exited by a generous bound hangs.
#include <gtest/gtest.h>

#include "PlatformX11/X11TestHost.h"
#include "RunTestInNewProcess.h"
#include "VSTPlugin/VstTestHost.h"

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace {

namespace Vst2 = Platform::Vst2;
using X11Tests::CX11TestHost;
using X11Tests::IdleUntil;
using ZorvikTest::CVstTestHost;
using Clock = std::chrono::steady_clock;

// What the host let go of before it forked.
enum class EBeforeFork { kNothing, kEditor, kInstance };

// What the child does before its exit.
enum class EChild {
    kExits,
    kUnloads,            // dlclose: the module's statics go then
    kClosesInstance,     // effMainsChanged(0), effClose
    kClosesEditorFirst,  // effEditClose, then effMainsChanged(0) and effClose
};

struct CForkRow {
    const char* name;
    EBeforeFork closed;
    EChild child;
};

#if defined(__SANITIZE_THREAD__)
// ThreadSanitizer's run time (GCC 12's) does not hold the lock of its stack depot's allocator
// around a fork: a child that allocates (the log writer's fork handler does) after a fork that
// came while another thread allocated waits in the run time for ever. The editor's thread draws
// and allocates while the editor is open: that row runs in the other builds only.
constexpr bool kRunsWithTheEditorOpen = false;
#else
constexpr bool kRunsWithTheEditorOpen = true;
#endif

const std::vector<CForkRow>& ForkRows()
{
    static const std::vector<CForkRow> rows{
        {"the editor open at the fork", EBeforeFork::kNothing, EChild::kExits},
        {"the editor closed before the fork", EBeforeFork::kEditor, EChild::kExits},
        {"the editor and the instance closed before the fork", EBeforeFork::kInstance, EChild::kExits},
        {"the editor and the instance closed before the fork, the child unloading", EBeforeFork::kInstance,
         EChild::kUnloads},
        {"the editor open at the fork, the child closing the instance", EBeforeFork::kNothing,
         EChild::kClosesInstance},
        {"the editor open at the fork, the child closing the editor, then the instance", EBeforeFork::kNothing,
         EChild::kClosesEditorFirst},
        {"the editor closed before the fork, the child closing the instance", EBeforeFork::kEditor,
         EChild::kClosesInstance},
    };
    return rows;
}

constexpr char kRowVariable[] = "ZORVIK_TEST_FORK_EDITOR_ROW";
// A child or a row that has not ended by then hangs.
constexpr auto kChildLimit = std::chrono::seconds(30);
constexpr auto kRowLimit = std::chrono::seconds(120);

// Whether the process ended by itself with 0 within the limit; one that did not is killed.
bool ExitsByItself(pid_t process, std::chrono::seconds limit, std::string& how)
{
    int status = 0;
    pid_t ended = 0;
    const auto deadline = Clock::now() + limit;
    while ((ended = ::waitpid(process, &status, WNOHANG)) == 0 && Clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    if (ended == 0) {
        ::kill(process, SIGKILL);
        ::waitpid(process, &status, 0);
        how = "hangs";
        return false;
    }
    how = WIFSIGNALED(status) ? "died by signal " + std::to_string(WTERMSIG(status))
                              : "ended with status " + std::to_string(WEXITSTATUS(status));
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// Where a row's process writes what it tells: the temporary folder.
std::string OutputOf(std::size_t index)
{
    return (std::filesystem::temp_directory_path() / ("fork-after-editor-" + std::to_string(index) + ".txt")).string();
}

std::string ReadText(const std::string& path)
{
    std::ifstream file(path);
    return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

// One row, in this process (a new one).
void RunForkRow(const CForkRow& row)
{
    CX11TestHost window(400, 300);
    ASSERT_NE(window.GetDisplay(), nullptr);
    CVstTestHost host;
    ASSERT_TRUE(host.Load(ZORVIK_PRODUCT_MODULE));
    ASSERT_TRUE(host.Instantiate());
    host.Dispatch(Vst2::effOpen);
    host.Dispatch(Vst2::effMainsChanged, 0, 1);
    Vst2::ERect* rect = nullptr;
    EXPECT_EQ(host.Dispatch(Vst2::effEditGetRect, 0, 0, &rect), 1);
    ASSERT_EQ(host.Dispatch(Vst2::effEditOpen, 0, 0, window.GetWindowId()), 1);
    ASSERT_TRUE(IdleUntil([&] { return window.IsShown(window.GetEditorWindow()); },
                          [&] { host.Dispatch(Vst2::effEditIdle); }));
    if (row.closed != EBeforeFork::kNothing) {
        host.Dispatch(Vst2::effEditClose);
        host.Dispatch(Vst2::effEditIdle);
    }
    if (row.closed == EBeforeFork::kInstance) {
        host.Dispatch(Vst2::effMainsChanged, 0, 0);
        host.Close();
    }

    const pid_t child = ::fork();
    ASSERT_NE(child, -1);
    if (child == 0) {
        if (row.child == EChild::kUnloads)
            host.Unload();
        if (row.child == EChild::kClosesEditorFirst)
            host.Dispatch(Vst2::effEditClose);
        if (row.child == EChild::kClosesInstance || row.child == EChild::kClosesEditorFirst) {
            host.Dispatch(Vst2::effMainsChanged, 0, 0);
            host.Close();
        }
        std::exit(0);
    }
    std::string how;
    EXPECT_TRUE(ExitsByItself(child, kChildLimit, how)) << row.name << ": the child " << how;
    // The parent goes on as before the fork.
    if (row.closed == EBeforeFork::kNothing) {
        host.Dispatch(Vst2::effEditIdle);
        host.Dispatch(Vst2::effEditClose);
    }
    if (row.closed != EBeforeFork::kInstance) {
        host.Dispatch(Vst2::effMainsChanged, 0, 0);
        host.Close();
    }
    host.Unload();
}

} // namespace

TEST(ForkAfterEditor, AChildThatCallsExitAfterAnEditorWasShownExitsInTime)
{
    if (const char* index = std::getenv(kRowVariable)) {
        RunForkRow(ForkRows().at(std::stoul(index)));
        return;
    }
    std::vector<std::pair<std::size_t, pid_t>> running;
    for (std::size_t index = 0; index < ForkRows().size(); ++index) {
        if (ForkRows()[index].closed == EBeforeFork::kNothing && !kRunsWithTheEditorOpen) {
            std::printf("Not run under ThreadSanitizer: %s\n", ForkRows()[index].name);
            continue;
        }
        std::vector<std::string> variables{std::string(kRowVariable) + "=" + std::to_string(index)};
        // A child never joins the parent's threads, nor frees what only they held.
        for (const auto& [name, option] : {std::pair{"ASAN_OPTIONS", "detect_leaks=0"},
                                           std::pair{"TSAN_OPTIONS", "report_thread_leaks=0"}}) {
            const char* given = std::getenv(name);
            variables.push_back(std::string(name) + "=" + (given != nullptr ? std::string(given) + ":" : "") + option);
        }
        const pid_t process = Zorvik::Tests::StartTestInNewProcess(
            "ForkAfterEditor.AChildThatCallsExitAfterAnEditorWasShownExitsInTime", std::move(variables),
            OutputOf(index));
        EXPECT_GT(process, 0) << ForkRows()[index].name;
        if (process > 0)
            running.emplace_back(index, process);
    }
    for (const auto& [index, process] : running) {
        std::string how;
        EXPECT_TRUE(ExitsByItself(process, kRowLimit, how))
            << ForkRows()[index].name << ": the host " << how << "\n" << ReadText(OutputOf(index)).substr(0, 6000);
        std::filesystem::remove(OutputOf(index));
    }
}
