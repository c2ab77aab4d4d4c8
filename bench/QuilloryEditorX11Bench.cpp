// The example's editor as a host on X sees it, through the module's public calls only: the time
// from the host's first effEditGetRect to the first frame painted in the host's window, each in
// a fresh process, asked for 200 ms after effOpen as hosts do and at once (wall time, shown
// without a goal: on a busy machine it follows the scheduler; the skin read within it has its
// goal in instructions, InstructionCounts.cpp);
// how often the whole process wakes a second with the editor open and still while the host
// idles it (goal: at most 30), beside ZamComp's editor where it is installed; in a process of
// its own, the memory the process starts once for all ahead of the first editor (goal: at most
// 4 MB), what the first instance keeps beyond it after 20 openings and closings of its editor
// (goal: at most 6 MB, the pictures kept for reopening included) and what a second instance
// keeps the same way (goal: at most 1 MB); and the memory of a host that loads and unloads the
// module a hundred times with its editor shown. Runs under a display server: `make bench` starts
// it through xvfb-run.
//
//     QuilloryEditorX11Bench --first-frame [WAIT_MS]   one measure in this process, printed in
//                                            seconds, the editor asked for WAIT_MS after effOpen
//                                            (fifty times that under valgrind); under callgrind,
//                                            the first effEditGetRect is counted alone
//     QuilloryEditorX11Bench --idle-wake-ups    the idle wake-ups alone
//     QuilloryEditorX11Bench --memory-after-closing   the memory lines, measured in this process

#include "ThreadWakeUps.h"
#include "VSTPlugin/VstTestHost.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <thread>
#include <vector>

#include <unistd.h>

#if __has_include(<valgrind/callgrind.h>)
#include <valgrind/callgrind.h>
#else
#define RUNNING_ON_VALGRIND 0
#define CALLGRIND_ZERO_STATS
#define CALLGRIND_DUMP_STATS_AT(name)
#endif

namespace {

namespace Vst2 = Platform::Vst2;
using Clock = std::chrono::steady_clock;

// What the XML and font libraries and the first script engine may keep for the whole process.
constexpr double kOnceForAllGoalMegabytes = 4.0;

// The host's own connection and plain top-level window, black until the editor paints.
struct CHostWindow {
    CHostWindow() : display(XOpenDisplay(nullptr))
    {
        if (display == nullptr)
            return;
        const int screen = DefaultScreen(display);
        window = XCreateSimpleWindow(display, RootWindow(display, screen), 0, 0, 400, 300, 0, 0,
                                     BlackPixel(display, screen));
        XMapWindow(display, window);
        XSync(display, False);
    }
    ~CHostWindow()
    {
        if (display == nullptr)
            return;
        XDestroyWindow(display, window);
        XCloseDisplay(display);
    }
    void* GetId() const { return reinterpret_cast<void*>(static_cast<std::uintptr_t>(window)); }
    // Whether anything but black shows in the window's top left part, its children included.
    bool ShowsAFrame(int width, int height) const
    {
        XImage* image = XGetImage(display, window, 0, 0, static_cast<unsigned>(width), static_cast<unsigned>(height),
                                  AllPlanes, ZPixmap);
        if (image == nullptr)
            return false;
        bool painted = false;
        for (int y = 0; y < height && !painted; y += 2)
            for (int x = 0; x < width && !painted; x += 2)
                painted = (XGetPixel(image, x, y) & 0xFFFFFF) != 0;
        XDestroyImage(image);
        return painted;
    }
    Display* display;
    Window window = None;
};

// Opens and resumes the instance as hosts do.
void OpenInstance(ZorvikTest::CVstTestHost& host)
{
    host.Dispatch(Vst2::effOpen);
    host.Dispatch(Vst2::effSetSampleRate, 0, 0, nullptr, 44100.0f);
    host.Dispatch(Vst2::effSetBlockSize, 0, 512);
    host.Dispatch(Vst2::effMainsChanged, 0, 1);
}

bool MakeInstance(ZorvikTest::CVstTestHost& host, const char* module = ZORVIK_PRODUCT_MODULE)
{
    if (!host.Load(module) || !host.Instantiate())
        return false;
    OpenInstance(host);
    return true;
}

// Asks for the rectangle, opens the editor into the window and idles it until a frame shows;
// the seconds from the request to the frame, negative when none came within a minute (callgrind
// runs the editor some fifty times slower).
double OpenUntilAFrameShows(ZorvikTest::CVstTestHost& host, const CHostWindow& window, bool count)
{
    Vst2::ERect* rect = nullptr;
    if (count)
        CALLGRIND_ZERO_STATS;
    const auto begin = Clock::now();
    const bool sized = host.Dispatch(Vst2::effEditGetRect, 0, 0, &rect) == 1 && rect != nullptr;
    if (count)
        CALLGRIND_DUMP_STATS_AT("first size request");
    if (!sized)
        return -1.0;
    const int width = std::max(rect->right - rect->left, 1);
    const int height = std::max(rect->bottom - rect->top, 1);
    XResizeWindow(window.display, window.window, static_cast<unsigned>(width), static_cast<unsigned>(height));
    XSync(window.display, False);
    if (host.Dispatch(Vst2::effEditOpen, 0, 0, window.GetId()) != 1)
        return -1.0;
    const auto deadline = begin + std::chrono::seconds(60);
    while (Clock::now() < deadline) {
        host.Dispatch(Vst2::effEditIdle);
        if (window.ShowsAFrame(width, height))
            return std::chrono::duration<double>(Clock::now() - begin).count();
    }
    return -1.0;
}

// Hosts ask for the editor some 100 to 200 ms after they opened the plug-in; valgrind runs the
// module's threads some fifty times slower, so the wait is as long for them.
int MeasureFirstFrame(int waitMilliseconds)
{
    ZorvikTest::CVstTestHost host;
    CHostWindow window;
    if (window.display == nullptr || !MakeInstance(host))
        return 1;
    const int slowdown = RUNNING_ON_VALGRIND ? 50 : 1;
    std::this_thread::sleep_for(std::chrono::milliseconds(waitMilliseconds * slowdown));
    const double seconds = OpenUntilAFrameShows(host, window, true);
    host.Dispatch(Vst2::effEditClose);
    host.Unload();
    if (seconds < 0.0)
        return 1;
    std::printf("%.9f\n", seconds);
    return 0;
}

// The median first frame of fresh processes of this program, the editor asked for after the
// host's usual wait from effOpen (goal) and at once (no goal).
void PrintFirstFrame(const char* program)
{
    for (const int wait : {200, 0}) {
        std::vector<double> times;
        for (int run = 0; run < 7; ++run) {
            const std::string command = std::string("'") + program + "' --first-frame " + std::to_string(wait) +
                                        " 2>/dev/null";
            FILE* child = ::popen(command.c_str(), "r");
            double seconds = -1.0;
            if (child != nullptr && std::fscanf(child, "%lf", &seconds) != 1)
                seconds = -1.0;
            if (child == nullptr || ::pclose(child) != 0 || seconds < 0.0) {
                std::printf("QuilloryEditorFirstFrame: not measured, the editor showed no frame\n");
                return;
            }
            times.push_back(seconds);
        }
        std::sort(times.begin(), times.end());
        const double median = times[times.size() / 2] * 1000.0;
        if (wait > 0)
            std::printf("QuilloryEditorFirstFrame %d ms after effOpen: %.1f ms (wall time, no goal: the frame waits "
                        "for the editor's thread and the display server to be scheduled, so only a quiet machine "
                        "shows the 50 ms meant; the skin's read it holds is counted in instructions by make "
                        "bench-count; ",
                        wait, median);
        else
            std::printf("QuilloryEditorFirstFrame at once after effOpen: %.1f ms (no goal; ", median);
        std::printf("median of %zu fresh processes, %.1f to %.1f ms)\n", times.size(), times.front() * 1000.0,
                    times.back() * 1000.0);
    }
}

double ResidentMegabytes()
{
    std::ifstream statm("/proc/self/statm");
    long pages = 0;
    long resident = 0;
    statm >> pages >> resident;
    return static_cast<double>(resident) * static_cast<double>(::sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
}

// A line of /proc/self/<file> that begins with the key, in megabytes (the kernel gives kB).
double ReadProcMegabytes(const char* file, const char* key)
{
    std::ifstream status(std::string("/proc/self/") + file);
    std::string line;
    while (std::getline(status, line))
        if (line.rfind(key, 0) == 0)
            return std::stod(line.substr(std::strlen(key))) / 1024.0;
    return 0.0;
}

// The resident pages of this process alone (heap, stacks): the rest are pages of files, the
// libraries' code and the font files, which other processes share and the system takes back
// at will.
double PrivateMegabytes()
{
    return ReadProcMegabytes("status", "RssAnon:");
}

// The process's share of every page it maps: its own pages whole, shared ones divided.
double ProportionalMegabytes()
{
    return ReadProcMegabytes("smaps_rollup", "Pss:");
}

// The first instance of a process starts the libraries of the first skin read on a thread of
// its own shortly after effOpen: returns once that thread is seen to end (or was never seen
// within a second: then it ran too briefly to matter, or not at all).
void AwaitTheLibrariesStartedAhead()
{
    // The name the thread gives itself (CEditorLibrariesAhead).
    const char kThread[] = "editor libs";
    const auto begin = Clock::now();
    while (ZorvikTests::CountThreadsNamed(kThread) == 0)
        if (Clock::now() - begin > std::chrono::seconds(1))
            return;
        else
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
    while (ZorvikTests::CountThreadsNamed(kThread) > 0 && Clock::now() - begin < std::chrono::seconds(30))
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
}

// What an instance keeps after openings and closings of its editor, against before its first
// opening.
struct SMemoryKept {
    double afterFirstClosing = 0.0;
    double afterCycles = 0.0;
    double proportionalAfterCycles = 0.0;
};

// False when the editor showed no frame.
bool MeasureMemoryAfterClosing(ZorvikTest::CVstTestHost& host, const CHostWindow& window, SMemoryKept& kept)
{
    constexpr int kCycles = 20;
    const double before = PrivateMegabytes();
    const double proportionalBefore = ProportionalMegabytes();
    for (int cycle = 0; cycle < kCycles; ++cycle) {
        if (OpenUntilAFrameShows(host, window, false) < 0.0)
            return false;
        host.Dispatch(Vst2::effEditClose);
        host.Dispatch(Vst2::effEditIdle);
        if (cycle == 0)
            kept.afterFirstClosing = PrivateMegabytes() - before;
    }
    kept.afterCycles = PrivateMegabytes() - before;
    kept.proportionalAfterCycles = ProportionalMegabytes() - proportionalBefore;
    return true;
}

// In a process of its own, before any editor opened in it: what the process starts once for all
// ahead of the first editor (the XML and font libraries, a script engine), then what the first
// instance keeps beyond that after its editor's first closing and after 20 openings and
// closings, then what a second instance keeps the same way. Prints the lines; 1 when the editor
// showed no frame.
int MeasureMemoryInThisProcess()
{
    ZorvikTest::CVstTestHost host;
    ZorvikTest::CVstTestHost secondHost;
    CHostWindow window;
    if (window.display == nullptr || !host.Load(ZORVIK_PRODUCT_MODULE) || !host.Instantiate())
        return 1;
    // The first instance's opening starts the libraries, the second's does not: what the
    // second's opening takes is the instance's own part of the first's.
    const double beforeFirstOpen = PrivateMegabytes();
    OpenInstance(host);
    AwaitTheLibrariesStartedAhead();
    const double firstOpening = PrivateMegabytes() - beforeFirstOpen;
    if (!secondHost.Load(ZORVIK_PRODUCT_MODULE) || !secondHost.Instantiate())
        return 1;
    const double beforeSecondOpen = PrivateMegabytes();
    OpenInstance(secondHost);
    const double onceForAll = firstOpening - (PrivateMegabytes() - beforeSecondOpen);
    SMemoryKept first;
    SMemoryKept second;
    if (!MeasureMemoryAfterClosing(host, window, first) || !MeasureMemoryAfterClosing(secondHost, window, second))
        return 1;
    std::printf("QuilloryEditorMemoryOnceAProcess: %.1f MB (goal: at most %g MB; private memory of the XML and font "
                "libraries and a script engine, started ahead of the first editor)\n",
                onceForAll, kOnceForAllGoalMegabytes);
    std::printf("QuilloryEditorMemoryAfterClosing, first instance: %+.1f MB (goal: at most 6 MB; private, after 20 "
                "openings and closings, the pictures kept for reopening included; %+.1f MB after the first closing; "
                "the whole process's Pss %+.1f MB)\n",
                first.afterCycles, first.afterFirstClosing, first.proportionalAfterCycles);
    std::printf("QuilloryEditorMemoryAfterClosing, second instance: %+.1f MB (goal: at most 1 MB; private, after 20 "
                "openings and closings; %+.1f MB after the first closing)\n",
                second.afterCycles, second.afterFirstClosing);
    secondHost.Unload();
    host.Unload();
    return 0;
}

// The memory lines, measured in a fresh process: one that had opened other editors before
// would count what those freed against the measure.
void PrintMemoryAfterClosing(const char* program)
{
    FILE* child = ::popen((std::string("'") + program + "' --memory-after-closing 2>/dev/null").c_str(), "r");
    std::string output;
    char buffer[512];
    while (child != nullptr && std::fgets(buffer, sizeof buffer, child) != nullptr)
        output += buffer;
    if (child == nullptr || ::pclose(child) != 0 || output.empty())
        std::printf("QuilloryEditorMemoryAfterClosing: not measured, the editor showed no frame\n");
    else
        std::fputs(output.c_str(), stdout);
}

int CountEntries(const char* folder)
{
    int count = 0;
    std::error_code error;
    for (std::filesystem::directory_iterator it(folder, error), end; it != end; it.increment(error))
        ++count;
    return count;
}

// A host that scans or reloads plug-ins: 100 cycles of loading the module, showing its editor,
// closing all and unloading it. The memory after the last cycle against after the tenth (the
// first ones fill the libraries' lifelong caches), and the threads and descriptors left over.
void PrintReloadCycles()
{
    CHostWindow window;
    if (window.display == nullptr)
        return;
    const int threads = CountEntries("/proc/self/task");
    const int descriptors = CountEntries("/proc/self/fd");
    double afterTenth = 0.0;
    for (int cycle = 1; cycle <= 100; ++cycle) {
        ZorvikTest::CVstTestHost host;
        if (!MakeInstance(host) || OpenUntilAFrameShows(host, window, false) < 0.0) {
            std::printf("QuilloryModuleReloadMemory: not measured, the editor showed no frame\n");
            return;
        }
        host.Dispatch(Vst2::effEditClose);
        host.Dispatch(Vst2::effEditIdle);
        host.Unload();
        if (cycle == 10)
            afterTenth = ResidentMegabytes();
    }
    const double afterLast = ResidentMegabytes();
    std::printf("QuilloryModuleReloadMemory: %.3f (goal: at most 1.05; resident after 100 load, editor and unload "
                "cycles / after 10: %.1f MB / %.1f MB; threads %+d, descriptors %+d)\n",
                afterLast / afterTenth, afterLast, afterTenth, CountEntries("/proc/self/task") - threads,
                CountEntries("/proc/self/fd") - descriptors);
}

// Every thread's voluntary context switches, by thread name and id: how often each slept and woke
// again. A thread that names itself not inherits its creator's name (the host's is the
// program's).
std::map<std::string, long> CountWakeUpsByThread()
{
    std::map<std::string, long> wakeUps;
    std::error_code error;
    for (std::filesystem::directory_iterator it("/proc/self/task", error), end; it != end; it.increment(error)) {
        std::ifstream comm(it->path() / "comm");
        std::string name;
        std::getline(comm, name);
        name += " " + it->path().filename().string();
        std::ifstream status(it->path() / "status");
        std::string line;
        while (std::getline(status, line))
            if (line.rfind("voluntary_ctxt_switches:", 0) == 0)
                wakeUps[name] += std::stol(line.substr(line.find(':') + 1));
    }
    return wakeUps;
}

struct CIdleWakeUps {
    double total = -1.0;
    // A second, by thread name and id; threads that ended meanwhile count with none.
    std::map<std::string, double> byThread;
};

// An open editor with a still meter (no audio runs) while the host idles it every 40 ms for five
// seconds: the wake-ups of every thread of the process a second, the host's own idle calls
// included.
CIdleWakeUps MeasureIdleWakeUps(const char* module)
{
    CIdleWakeUps result;
    ZorvikTest::CVstTestHost host;
    CHostWindow window;
    if (window.display == nullptr || !MakeInstance(host, module) || OpenUntilAFrameShows(host, window, false) < 0.0)
        return result;
    constexpr int kIdleCalls = 125;
    constexpr double kSeconds = kIdleCalls * 0.04;
    const std::map<std::string, long> before = CountWakeUpsByThread();
    for (int call = 0; call < kIdleCalls; ++call) {
        host.Dispatch(Vst2::effEditIdle);
        std::this_thread::sleep_for(std::chrono::milliseconds(40));
    }
    const std::map<std::string, long> after = CountWakeUpsByThread();
    host.Dispatch(Vst2::effEditClose);
    host.Unload();
    result.total = 0.0;
    for (const auto& [name, count] : after) {
        const auto earlier = before.find(name);
        const double perSecond = static_cast<double>(count - (earlier != before.end() ? earlier->second : 0)) / kSeconds;
        result.byThread[name] = perSecond;
        result.total += perSecond;
    }
    return result;
}

void PrintByThread(const CIdleWakeUps& wakeUps)
{
    for (const auto& [name, perSecond] : wakeUps.byThread)
        if (perSecond > 0.0)
            std::printf("    %-24s %5.1f\n", name.c_str(), perSecond);
}

void PrintIdleWakeUps()
{
    const CIdleWakeUps product = MeasureIdleWakeUps(ZORVIK_PRODUCT_MODULE);
    if (product.total < 0.0) {
        std::printf("QuilloryEditorIdleWakeUps: not measured, the editor showed no frame\n");
        return;
    }
    std::printf("QuilloryEditorIdleWakeUps, Gain editor open with a still meter: %.1f a second (goal: at most 30; "
                "every thread, the host idling it every 40 ms)\n",
                product.total);
    PrintByThread(product);
    const char kZamComp[] = "/usr/lib/vst/ZamComp-vst.so";
    std::error_code error;
    if (!std::filesystem::exists(kZamComp, error))
        return;
    const CIdleWakeUps other = MeasureIdleWakeUps(kZamComp);
    if (other.total >= 0.0) {
        std::printf("  (ZamComp's editor in the same host: %.1f a second)\n", other.total);
        PrintByThread(other);
    } else
        std::printf("  (ZamComp's editor: not measured, it showed no frame in this host's window)\n");
}

} // namespace

int main(int argc, char** argv)
{
    if ((argc == 2 || argc == 3) && std::strcmp(argv[1], "--first-frame") == 0)
        return MeasureFirstFrame(argc == 3 ? std::atoi(argv[2]) : 0);
    if (argc == 2 && std::strcmp(argv[1], "--memory-after-closing") == 0)
        return MeasureMemoryInThisProcess();
    if (argc == 2 && std::strcmp(argv[1], "--idle-wake-ups") == 0) {
        PrintIdleWakeUps();
        return 0;
    }
    PrintFirstFrame(argv[0]);
    PrintMemoryAfterClosing(argv[0]);
    PrintIdleWakeUps();
    PrintReloadCycles();
    return 0;
}
