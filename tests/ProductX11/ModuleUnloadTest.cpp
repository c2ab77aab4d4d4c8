// The product's module as hosts that load and unload plug-ins use it (a scanner does it hundreds
// of times): once its instances and editors are closed and it is dlclosed, nothing of it may stay
// behind: no thread, no descriptor, no mapping of the module, also while the thread that showed
// its editor runs on.
#include <gtest/gtest.h>

#include "PlatformX11/X11TestHost.h"
#include "RunTestInNewProcess.h"
#include "TempFolder.h"
#include "ThreadWakeUps.h"
#include "VSTPlugin/VstTestHost.h"

#include <dlfcn.h>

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
using ZorvikTest::CVstTestHost;
using ZorvikTests::CountThreadsNamed;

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

// Waits a while for a count to come back to where it was: threads end after they were told to.
bool Settles(const std::function<int()>& count, int expected)
{
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (count() != expected && std::chrono::steady_clock::now() < end)
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    return count() == expected;
}

// The same for the process's threads, which have to stay at the count over several looks in a
// row: a look at /proc may catch a thread as it is made or reaped.
bool ThreadsSettle(int expected)
{
    constexpr int kSteadyLooks = 5;
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    for (int steady = 0; std::chrono::steady_clock::now() < end;) {
        steady = CountThreads() == expected ? steady + 1 : 0;
        if (steady == kSteadyLooks)
            return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return false;
}

// A copy of the module named NAME.so with its data folder beside it, in the folder.
fs::path CopyModule(const Zorvik::Tests::TempFolder& folder, const std::string& name)
{
    const fs::path module = folder.GetPath() / (name + ".so");
    fs::copy_file(ZORVIK_PRODUCT_MODULE, module);
    const fs::path built(ZORVIK_PRODUCT_MODULE);
    fs::copy(built.parent_path() / (built.stem().string() + " data"), folder.GetPath() / (name + " data"),
             fs::copy_options::recursive);
    return module;
}

TEST(ModuleUnload, AfterTwoEditorsClosedAndTheInstancesClosedDlcloseLeavesNothingOfTheModule)
{
    // A copy of its own, so that only this test maps it.
    Zorvik::Tests::TempFolder folder;
    const fs::path module = CopyModule(folder, "Unloaded");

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

// How far the module's start-up got when the host closes the instance and unloads the module.
struct CStartUpPoint {
    const char* name;
    // Returns once start-up got there.
    std::function<bool()> reach;
};

const std::vector<CStartUpPoint>& StartUpPoints()
{
    static const std::vector<CStartUpPoint> points{
        {"at once", [] { return true; }},
        {"once its thread runs", [] { return Settles([] { return CountThreadsNamed("editor libs"); }, 1); }},
        {"while the libraries load", [] { return Settles([] { return IsMapped("libxerces-c") ? 1 : 0; }, 1); }},
        {"after start-up", [] {
             return Settles([] { return IsMapped("libxerces-c") ? 1 : 0; }, 1)
                 && Settles([] { return CountThreadsNamed("editor libs"); }, 0);
         }},
    };
    return points;
}

// A host that scans plug-ins closes each instance a moment after effOpen and unloads the module
// right after, whatever the libraries of the editor started ahead are doing: the start-up work
// is dropped or finishes on its own thread, the module stays until that thread has ended and
// goes with the process's next unload, and nothing of it stays behind, no thread, no mapping
// and, under the sanitizer, no leak. A scanner may also exit at once: the objects the work
// fills then go only after it has ended. Each point in a process of its own, where the
// libraries were never started.
TEST(ModuleUnload, AnInstanceClosedAtAnyPointOfItsStartUpLeavesNothingOfTheModule)
{
    constexpr char kPoint[] = "ZORVIK_TEST_CLOSED_AT_START_UP_POINT";
    constexpr char kExit[] = "ZORVIK_TEST_EXIT_AFTER_UNLOAD";
    const char* point = std::getenv(kPoint);
    if (point == nullptr) {
        for (const char* exits : {"0", "1"})
            for (std::size_t i = 0; i < StartUpPoints().size(); ++i)
                EXPECT_EQ(0, Zorvik::Tests::RunTestInNewProcess(
                                 "ModuleUnload.AnInstanceClosedAtAnyPointOfItsStartUpLeavesNothingOfTheModule",
                                 {std::string(kPoint) + "=" + std::to_string(i), std::string(kExit) + "=" + exits}))
                    << "closed " << StartUpPoints()[i].name << (exits[0] == '1' ? ", the process exiting at once" : "");
        return;
    }
    const CStartUpPoint& reached = StartUpPoints().at(std::stoul(point));
    ASSERT_FALSE(IsMapped("libxerces-c")) << "a process where the libraries were never started";
    Zorvik::Tests::TempFolder folder;
    const fs::path module = CopyModule(folder, "Closed");
    const int threads = CountThreads();
    {
        CVstTestHost host;
        ASSERT_TRUE(host.Load(module.c_str()));
        ASSERT_TRUE(host.Instantiate());
        host.Dispatch(Vst2::effOpen);
        EXPECT_TRUE(reached.reach()) << reached.name;
        host.Unload();
    }
    if (std::string(std::getenv(kExit)) == "1") {
        // Only the folder goes first, as it would with the test's end.
        std::error_code ignored;
        fs::remove_all(folder.GetPath(), ignored);
        std::exit(HasFailure() ? 1 : 0);
    }
    EXPECT_TRUE(ThreadsSettle(threads))
        << "no thread of the module runs: " << ThreadNames() << " (" << threads << " before)";
    // The next unload of the process, of any module, takes the one nobody holds any more.
    const fs::path other = CopyModule(folder, "Other");
    void* loaded = dlopen(other.c_str(), RTLD_NOW | RTLD_LOCAL);
    ASSERT_NE(nullptr, loaded);
    dlclose(loaded);
    EXPECT_FALSE(IsMapped(module.string())) << "the module goes once its start-up thread has ended";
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
