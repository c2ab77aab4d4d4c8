// The product's module as hosts that load and unload plug-ins use it (a scanner does it hundreds
// of times): once its instances and editors are closed and it is dlclosed, nothing of it may stay
// behind: no thread, no descriptor, no mapping of the module, also while the thread that showed
// its editor runs on.
#include <gtest/gtest.h>

#include "PlatformX11/X11TestHost.h"
#include "Product/PlainVstHost.h"
#include "RunTestInNewProcess.h"
#include "TempFolder.h"
#include "VSTPlugin/VstTestHost.h"

#include <dlfcn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <condition_variable>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <future>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace {

namespace Vst2 = Platform::Vst2;
namespace fs = std::filesystem;
using X11Tests::CountThreads;
using X11Tests::CX11TestHost;
using X11Tests::IdleUntil;
using ZorvikTest::CPlainHost;
using ZorvikTest::CVstTestHost;

int CountEntries(const char* folder)
{
    int count = 0;
    std::error_code error;
    for (fs::directory_iterator it(folder, error), end; it != end; it.increment(error))
        ++count;
    return count;
}

bool IsMapped(const std::string& path)
{
    std::ifstream maps("/proc/self/maps");
    std::string line;
    while (std::getline(maps, line))
        if (line.find(path) != std::string::npos)
            return true;
    return false;
}

// The names of the process's threads, to say which one stayed.
std::string ThreadNames()
{
    std::string names;
    std::error_code error;
    for (fs::directory_iterator it("/proc/self/task", error), end; it != end; it.increment(error)) {
        std::ifstream comm(it->path() / "comm");
        std::string name;
        std::getline(comm, name);
        names += (names.empty() ? "" : ", ") + name;
    }
    return names;
}

// Mappings of files: the module's libraries and the caches they map.
int CountFileMappings()
{
    std::ifstream maps("/proc/self/maps");
    std::string line;
    int count = 0;
    while (std::getline(maps, line))
        count += line.find(" /") != std::string::npos ? 1 : 0;
    return count;
}

int CountEventDescriptors()
{
    int count = 0;
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator("/proc/self/fd", error)) {
        std::error_code unread;
        if (std::filesystem::read_symlink(entry.path(), unread).string() == "anon_inode:[eventfd]")
            ++count;
    }
    return count;
}

// The host's editor thread: opens the editor, idles it until it shows, closes it, and then
// waits, alive, until the test lets it end.
TEST(ModuleUnload, TheModuleGoesWhileTheThreadThatShowedItsEditorRunsOn)
{
    const std::string module = std::filesystem::canonical(ZORVIK_PRODUCT_MODULE).string();
    ASSERT_FALSE(IsMapped(module));
    const int eventDescriptors = CountEventDescriptors();
    CVstTestHost host;
    ASSERT_TRUE(host.Load(module.c_str()));
    ASSERT_TRUE(host.Instantiate());
    host.Dispatch(Vst2::effOpen);

    std::mutex mutex;
    std::condition_variable changed;
    bool closed = false;
    bool released = false;
    std::thread editorThread([&] {
        {
            CX11TestHost window(400, 300);
            Vst2::ERect* rect = nullptr;
            EXPECT_EQ(host.Dispatch(Vst2::effEditGetRect, 0, 0, &rect), 1);
            EXPECT_EQ(host.Dispatch(Vst2::effEditOpen, 0, 0, window.GetWindowId()), 1);
            EXPECT_TRUE(IdleUntil([&] { return window.IsShown(window.GetEditorWindow()); },
                                  [&] { host.Dispatch(Vst2::effEditIdle); }));
            host.Dispatch(Vst2::effEditClose);
            host.Dispatch(Vst2::effEditIdle);
        }
        std::unique_lock lock(mutex);
        closed = true;
        changed.notify_all();
        changed.wait(lock, [&] { return released; });
    });
    {
        std::unique_lock lock(mutex);
        changed.wait(lock, [&] { return closed; });
    }
    host.Unload();
    EXPECT_FALSE(IsMapped(module)) << "the module stays mapped after dlclose";
    EXPECT_EQ(CountEventDescriptors(), eventDescriptors) << "an eventfd of the module stays open";
    {
        std::lock_guard lock(mutex);
        released = true;
        changed.notify_all();
    }
    editorThread.join();
}

// Waits for the process's threads to come back to a count (threads end after they were told
// to): the count has to hold over several looks in a row: a look at /proc may catch a thread as
// it is made or reaped. The bound only ends a wait for a thread that never ends: on a busy
// machine a thread past its last code of the module may take seconds to be gone.
bool ThreadsSettle(int expected)
{
    constexpr int kSteadyLooks = 5;
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    for (int steady = 0; std::chrono::steady_clock::now() < end;) {
        steady = CountThreads() == expected ? steady + 1 : 0;
        if (steady == kSteadyLooks)
            return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return false;
}

// A copy of the module named NAME.so with its data folder beside it, in the folder.
fs::path CopyModule(const fs::path& folder, const std::string& name)
{
    const fs::path module = folder / (name + ".so");
    fs::copy_file(ZORVIK_PRODUCT_MODULE, module);
    const fs::path built(ZORVIK_PRODUCT_MODULE);
    fs::copy(built.parent_path() / (built.stem().string() + " data"), folder / (name + " data"),
             fs::copy_options::recursive);
    return module;
}

TEST(ModuleUnload, AfterTwoEditorsClosedAndTheInstancesClosedDlcloseLeavesNothingOfTheModule)
{
    // A copy of its own, so that only this test maps it.
    Zorvik::Tests::TempFolder folder;
    const fs::path module = CopyModule(folder.GetPath(), "Unloaded");

    const int threads = CountThreads();
    const int descriptors = CountEntries("/proc/self/fd");
    // The hosts' own audio threads go with them, before the threads are counted.
    auto hosts = std::make_unique<std::pair<CVstTestHost, CVstTestHost>>();
    CVstTestHost& first = hosts->first;
    CVstTestHost& second = hosts->second;
    for (CVstTestHost* host : {&first, &second}) {
        ASSERT_TRUE(host->Load(module.c_str()));
        ASSERT_TRUE(host->Instantiate());
        host->Dispatch(Vst2::effOpen);
        host->Dispatch(Vst2::effMainsChanged, 0, 1);
    }
    ASSERT_TRUE(IsMapped(module.string()));
    // The host's editor thread, with its own display connection and a window per editor, lives
    // on after the module went, as a host's GUI thread does.
    std::promise<void> closed;
    std::promise<void> unloaded;
    std::thread editorThread([&] {
        {
            CX11TestHost firstWindow(400, 300);
            CX11TestHost secondWindow(400, 300);
            const auto idle = [&] {
                first.Dispatch(Vst2::effEditIdle);
                second.Dispatch(Vst2::effEditIdle);
            };
            for (auto [host, window] : {std::pair{&first, &firstWindow}, std::pair{&second, &secondWindow}}) {
                Vst2::ERect* rect = nullptr;
                EXPECT_EQ(host->Dispatch(Vst2::effEditGetRect, 0, 0, &rect), 1);
                EXPECT_EQ(host->Dispatch(Vst2::effEditOpen, 0, reinterpret_cast<Vst2::VstIntPtr>(window->GetDisplay()),
                                         window->GetWindowId()),
                          1);
            }
            EXPECT_TRUE(IdleUntil(
                [&] {
                    return firstWindow.IsShown(firstWindow.GetEditorWindow())
                        && secondWindow.IsShown(secondWindow.GetEditorWindow());
                },
                idle));
            first.Dispatch(Vst2::effEditClose);
            second.Dispatch(Vst2::effEditClose);
            idle();
        }
        closed.set_value();
        unloaded.get_future().wait();
    });
    closed.get_future().wait();
    first.Unload();
    second.Unload();
    EXPECT_FALSE(IsMapped(module.string())) << "dlclose unmaps the module while the host's editor thread lives on";
    unloaded.set_value();
    editorThread.join();
    hosts.reset();
    EXPECT_TRUE(ThreadsSettle(threads)) << "no thread of the module runs: " << ThreadNames();
    EXPECT_EQ(CountEntries("/proc/self/fd"), descriptors) << "no descriptor of the module is open";
}

// How a host that scans plug-ins ends with an instance: a moment after effOpen it closes the
// instance and unloads the module, or its process exits with or without the close, or it forks
// and the child exits.
enum class EScanEnd { Unload, Exit, CloseAndExit, ForkAndExitInChild };

struct CScanCase {
    const char* name;
    int gapMilliseconds; // the host's wait after effOpen, the case's input
    EScanEnd end;
};

const std::vector<CScanCase>& ScanCases()
{
    static const std::vector<CScanCase> cases{
        {"unloaded at once", 0, EScanEnd::Unload},
        {"unloaded after 30 ms", 30, EScanEnd::Unload},
        {"unloaded after 60 ms", 60, EScanEnd::Unload},
        {"unloaded after 120 ms", 120, EScanEnd::Unload},
        {"exiting at once", 0, EScanEnd::Exit},
        {"exiting after 20 ms", 20, EScanEnd::Exit},
        {"exiting after 45 ms", 45, EScanEnd::Exit},
        {"closed and exiting at once", 0, EScanEnd::CloseAndExit},
        {"closed and exiting after 20 ms", 20, EScanEnd::CloseAndExit},
        {"closed and exiting after 45 ms", 45, EScanEnd::CloseAndExit},
        {"forked after 20 ms, the child exiting", 20, EScanEnd::ForkAndExitInChild},
    };
    return cases;
}

// Forks; the child exits at once through the C library's exit, with an alarm in case it hangs.
// Whether the child exited by itself with status 0. (Its process runs without the leak check:
// what only the parent's other threads held is lost to a child that has none of them.)
bool ForkAndExitInChild()
{
    const pid_t child = ::fork();
    if (child == 0) {
        ::alarm(20);
        std::exit(0);
    }
    int status = 0;
    return child > 0 && ::waitpid(child, &status, 0) == child && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// A scanner opens an instance, and a moment later closes it and unloads the module, or exits:
// when dlclose returns, the module is gone with every thread of it. A process that
// exits at any moment, or the child of a fork, which has none of the module's threads, exits at
// once and uses nothing the exit destroyed (both sanitizers watch). Each case in a process of
// its own.
TEST(ModuleUnload, AScannerThatClosesUnloadsExitsOrForksAtAnyMomentLeavesNothingOfTheModule)
{
    constexpr char kCase[] = "ZORVIK_TEST_SCAN_CASE";
    const char* index = std::getenv(kCase);
    if (index == nullptr) {
        for (std::size_t i = 0; i < ScanCases().size(); ++i) {
            std::vector<std::string> variables{std::string(kCase) + "=" + std::to_string(i)};
            if (ScanCases()[i].end == EScanEnd::ForkAndExitInChild)
                variables.emplace_back("ASAN_OPTIONS=detect_leaks=0");
            // An instance the exit finds open keeps its threads to the end, unjoined on purpose.
            if (ScanCases()[i].end == EScanEnd::Exit)
                variables.emplace_back("TSAN_OPTIONS=report_thread_leaks=0");
            EXPECT_EQ(0, Zorvik::Tests::RunTestInNewProcess(
                             "ModuleUnload.AScannerThatClosesUnloadsExitsOrForksAtAnyMomentLeavesNothingOfTheModule",
                             std::move(variables)))
                << ScanCases()[i].name;
        }
        return;
    }
    const CScanCase& scan = ScanCases().at(std::stoul(index));
    Zorvik::Tests::TempFolder folder;
    const fs::path module = CopyModule(folder.GetPath(), "Scanned");
    const int threads = CountThreads();
    auto host = std::make_unique<CVstTestHost>();
    ASSERT_TRUE(host->Load(module.c_str()));
    ASSERT_TRUE(host->Instantiate());
    host->Dispatch(Vst2::effOpen);
    std::this_thread::sleep_for(std::chrono::milliseconds(scan.gapMilliseconds));
    if (scan.end == EScanEnd::ForkAndExitInChild) {
        EXPECT_TRUE(ForkAndExitInChild()) << "the child of a fork did not exit by itself";
        host.reset();
        return;
    }
    if (scan.end == EScanEnd::CloseAndExit)
        host->Close();
    if (scan.end != EScanEnd::Unload) {
        // Only the folder goes first, as it would with the test's end.
        std::error_code ignored;
        fs::remove_all(folder.GetPath(), ignored);
        std::exit(HasFailure() ? 1 : 0);
    }
    host->Unload();
    EXPECT_FALSE(IsMapped(module.string())) << "the module stays mapped after dlclose";
    host.reset();
    EXPECT_TRUE(ThreadsSettle(threads))
        << "no thread of the module runs: " << ThreadNames() << " (" << threads << " before)";
}

// What a host does with its instance: forks at some moment of its life, and the child does the
// rest with the copy it has (whose threads stayed in the parent); or breaks the rules, unloading
// an instance it never closed, or exiting while another of its threads makes an instance.
enum class EHostStep { Fork, ForkAfterClose, UnloadWithoutClose, ExitWhileMaking };

struct CHostCase {
    const char* name;
    int blocksBefore; // the parent's blocks before the step
    EHostStep step;
    bool childUnloads; // the child's dlclose between its close and its exit
};

const std::vector<CHostCase>& HostCases()
{
    static const std::vector<CHostCase> cases{
        {"forked right after effOpen; the child plays, closes and exits", 0, EHostStep::Fork, false},
        {"forked after 20 blocks; the child plays, closes and exits", 20, EHostStep::Fork, false},
        {"forked after 20 blocks; the child plays, closes, unloads and exits", 20, EHostStep::Fork, true},
        {"forked after its close; the child unloads and exits", 20, EHostStep::ForkAfterClose, true},
        {"unloaded after 20 blocks without effClose, then exiting", 20, EHostStep::UnloadWithoutClose, false},
        {"exiting while another thread makes an instance", 0, EHostStep::ExitWhileMaking, false},
    };
    return cases;
}

// The child's part of a fork: 5 blocks, its close (unless closed before the fork), the unload
// when asked, and the exit; 0 when all went well. An alarm ends a child that hangs.
[[noreturn]] void RunForkedChild(const CPlainHost& host, bool closed, bool unloads)
{
    ::alarm(20);
    bool played = true;
    if (!closed) {
        played = host.Play(5, 64);
        host.Dispatch(Vst2::effClose);
    }
    if (unloads)
        dlclose(host.module);
    std::exit(played ? 0 : 3);
}

// A forked child that inherits an instance open or closed at any moment of its parent's life
// plays, closes, unloads and exits in time: it never waits for the instance's threads, which
// stayed in the parent. A module unloaded with an instance still open stays mapped under the
// instance's threads, and the process lives on and exits; a process that exits while another of
// its threads makes an instance uses nothing the exit destroyed (both sanitizers watch). Each
// case in a process of its own, bounded, without the leak checks: what only the parent's threads
// held, and those threads, are lost to a child that has none of them, and the instances left
// open at an exit keep theirs.
TEST(ModuleUnload, AHostThatForksUnloadsAnOpenInstanceOrExitsWhileMakingOneGoesOnAndEnds)
{
    constexpr char kCase[] = "ZORVIK_TEST_HOST_CASE";
    constexpr char kFolder[] = "ZORVIK_TEST_HOST_FOLDER";
    const char* index = std::getenv(kCase);
    if (index == nullptr) {
        for (std::size_t i = 0; i < HostCases().size(); ++i) {
            // Here, not in the case's process: one that exits while a thread still makes
            // instances from the folder cannot take the folder away first.
            const Zorvik::Tests::TempFolder folder;
            EXPECT_EQ(0, Zorvik::Tests::RunTestInNewProcess(
                             "ModuleUnload.AHostThatForksUnloadsAnOpenInstanceOrExitsWhileMakingOneGoesOnAndEnds",
                             {std::string(kCase) + "=" + std::to_string(i), std::string(kFolder) + "=" + folder.GetPath().string(),
                              "ASAN_OPTIONS=detect_leaks=0", "TSAN_OPTIONS=report_thread_leaks=0"}))
                << HostCases()[i].name;
        }
        return;
    }
    ::alarm(120);
    const CHostCase& row = HostCases().at(std::stoul(index));
    // The plug-in's folders in the case's folder too: the program's own home goes with its exit,
    // while a thread that was making an instance may still make them.
    const fs::path home = fs::path(std::getenv(kFolder)) / "home";
    fs::create_directories(home);
    ::setenv("HOME", home.c_str(), 1);
    const fs::path module = CopyModule(std::getenv(kFolder), "Hosted");
    // One instance, blocks of 64 frames at 44.1 kHz.
    CPlainHost host;
    ASSERT_TRUE(host.Load(module.string()));
    host.Dispatch(Vst2::effOpen);
    host.Start(44100.0f, 64);
    EXPECT_TRUE(host.Play(row.blocksBefore, 64));
    switch (row.step) {
    case EHostStep::Fork:
    case EHostStep::ForkAfterClose: {
        const bool closed = row.step == EHostStep::ForkAfterClose;
        if (closed)
            host.Dispatch(Vst2::effClose);
        const pid_t child = ::fork();
        ASSERT_NE(child, -1);
        if (child == 0)
            RunForkedChild(host, closed, row.childUnloads);
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0)
            << "the child did not end by itself with 0 (signal " << (WIFSIGNALED(status) ? WTERMSIG(status) : 0)
            << ", status " << (WIFEXITED(status) ? WEXITSTATUS(status) : -1) << ")";
        // The parent's instance plays on and closes as if nothing happened.
        if (!closed) {
            EXPECT_TRUE(host.Play(5, 64));
            host.Dispatch(Vst2::effClose);
        }
        dlclose(host.module);
        break;
    }
    case EHostStep::UnloadWithoutClose:
        dlclose(host.module);
        EXPECT_TRUE(IsMapped(module.string())) << "the module went under the threads of an instance never closed";
        break;
    case EHostStep::ExitWhileMaking: {
        std::promise<void> made;
        // As a scanning thread of a host that quits: the instances it made stay open.
        std::thread maker([&host, &made] {
            for (bool first = true;; first = false) {
                host.MakeEffect();
                if (first)
                    made.set_value();
            }
        });
        made.get_future().wait();
        maker.detach();
        std::exit(HasFailure() ? 1 : 0);
    }
    }
}

// A host that scans plug-ins loads and unloads a module hundreds of times, here with its editor
// shown each time: every cycle gives back its threads, descriptors and mappings; the libraries
// it draws with stay loaded after the first. (This program links those libraries itself; make
// bench measures the memory over 100 cycles in a host that does not, without the sanitizer's
// own bookkeeping.)
TEST(ModuleUnload, LoadEditorAndUnloadCyclesLeaveNoThreadsDescriptorsOrMappings)
{
    const auto cycle = [](CX11TestHost& window) {
        CVstTestHost host;
        ASSERT_TRUE(host.Load(ZORVIK_PRODUCT_MODULE));
        ASSERT_TRUE(host.Instantiate());
        host.Dispatch(Vst2::effOpen);
        host.Dispatch(Vst2::effMainsChanged, 0, 1);
        Vst2::ERect* rect = nullptr;
        EXPECT_EQ(host.Dispatch(Vst2::effEditGetRect, 0, 0, &rect), 1);
        EXPECT_EQ(host.Dispatch(Vst2::effEditOpen, 0, 0, window.GetWindowId()), 1);
        EXPECT_TRUE(IdleUntil([&] { return window.IsShown(window.GetEditorWindow()); },
                              [&] { host.Dispatch(Vst2::effEditIdle); }));
        host.Dispatch(Vst2::effEditClose);
        host.Dispatch(Vst2::effEditIdle);
        host.Unload();
    };
    CX11TestHost window(400, 300);
    // The first cycle fills the libraries' lifelong caches (fonts, the display's extensions).
    cycle(window);
    const int threads = CountThreads();
    const int descriptors = CountEntries("/proc/self/fd");
    const int mappings = CountFileMappings();
    for (int i = 0; i < 5; ++i)
        cycle(window);
    EXPECT_TRUE(ThreadsSettle(threads)) << "no thread of the module runs: " << ThreadNames();
    EXPECT_EQ(CountEntries("/proc/self/fd"), descriptors) << "no descriptor of the module is open";
    EXPECT_EQ(CountFileMappings(), mappings) << "no library or cache file is mapped again at each cycle";
}

} // namespace
