// The example's editor as a host on X sees it, through the module's public calls only: the time
// from the host's first effEditGetRect to the first frame painted in the host's window, each in
// a fresh process, asked for 200 ms after effOpen as hosts do and at once, against ZamComp's
// editor asked for the same way where it is installed (goal: at most half of ZamComp's; on a
// busy machine both follow the scheduler, so the ratio holds where the wall time does not; the
// skin read within it has its goal in instructions, InstructionCounts.cpp);
// how often the whole process wakes a second with the editor open and still while the host
// idles it (goal: at most 30), beside ZamComp's editor where it is installed; in a process of
// its own, the memory the process's first editor starts once for all (goal: at most 7 MB),
// what the first instance keeps beyond it after 20 openings and closings of its editor
// (goal: at most 6 MB, the pictures kept for reopening included) and what a second instance
// keeps the same way (goal: at most 1 MB); and the memory of a host that loads and unloads the
// module a hundred times with its editor shown. Runs under a display server: `make bench` starts
// it through xvfb-run.
//
//     QuilloryEditorX11Bench --first-frame [WAIT_MS [MODULE]]   one measure in this process,
//                                            printed in seconds, the editor asked for WAIT_MS after
//                                            effOpen (fifty times that under valgrind); under
//                                            callgrind, the first effEditGetRect is counted alone
//     QuilloryEditorX11Bench --idle-wake-ups    the idle wake-ups alone
//     QuilloryEditorX11Bench --memory-after-closing   the memory lines, measured in this process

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

// What the process's first editor may start once for all: the XML and font libraries, the first
// script engine, the editors' thread with its display connection. (Until the libraries waited
// for the first editor, a line of 4 MB counted only what the plug-in's opening started ahead.)
constexpr double kOnceForAllGoalMegabytes = 7.0;
// The first frame against ZamComp's: a user feels the editor's opening against other plug-ins'.
constexpr double kFirstFrameGoalRatio = 0.5;
constexpr char kZamComp[] = "/usr/lib/vst/ZamComp-vst.so";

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
int MeasureFirstFrame(int waitMilliseconds, const char* module)
{
    ZorvikTest::CVstTestHost host;
    CHostWindow window;
    if (window.display == nullptr || !MakeInstance(host, module))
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

// The median first frame in ms of 7 fresh processes of this program with the module, the editor
// asked for the wait after effOpen; the fastest and slowest beside it. Negative when one showed
// no frame.
struct SFirstFrames {
    double median = -1.0;
    double fastest = 0.0;
    double slowest = 0.0;
};

SFirstFrames MeasureFirstFrames(const char* program, int wait, const char* module)
{
    std::vector<double> times;
    for (int run = 0; run < 7; ++run) {
        const std::string command = std::string("'") + program + "' --first-frame " + std::to_string(wait) + " '" +
                                    module + "' 2>/dev/null";
        FILE* child = ::popen(command.c_str(), "r");
        double seconds = -1.0;
        if (child != nullptr && std::fscanf(child, "%lf", &seconds) != 1)
            seconds = -1.0;
        if (child == nullptr || ::pclose(child) != 0 || seconds < 0.0)
            return {};
        times.push_back(seconds * 1000.0);
    }
    std::sort(times.begin(), times.end());
    return {times[times.size() / 2], times.front(), times.back()};
}

// The editor asked for after the host's usual wait from effOpen, and at once; each against
// ZamComp's asked for the same way, measured in turn.
void PrintFirstFrame(const char* program)
{
    std::error_code error;
    const bool hasZamComp = std::filesystem::exists(kZamComp, error);
    for (const int wait : {200, 0}) {
        const SFirstFrames product = MeasureFirstFrames(program, wait, ZORVIK_PRODUCT_MODULE);
        if (product.median < 0.0) {
            std::printf("QuilloryEditorFirstFrame: not measured, the editor showed no frame\n");
            return;
        }
        const SFirstFrames peer = hasZamComp ? MeasureFirstFrames(program, wait, kZamComp) : SFirstFrames{};
        const std::string when = wait > 0 ? std::to_string(wait) + " ms after effOpen" : "at once after effOpen";
        if (peer.median > 0.0)
            std::printf("QuilloryEditorFirstFrame %s: %.2f (goal: at most %g; the median first frame of 7 fresh "
                        "processes against ZamComp's: %.1f ms, %.1f to %.1f, against %.1f ms, %.1f to %.1f)\n",
                        when.c_str(), product.median / peer.median, kFirstFrameGoalRatio, product.median,
                        product.fastest, product.slowest, peer.median, peer.fastest, peer.slowest);
        else
            std::printf("QuilloryEditorFirstFrame %s: %.1f ms (no goal without ZamComp's editor to compare: %s; "
                        "median of 7 fresh processes, %.1f to %.1f ms)\n",
                        when.c_str(), product.median, hasZamComp ? "it showed no frame" : "not installed",
                        product.fastest, product.slowest);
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

// In a process of its own, before any editor opened in it: what the first editor of the process
// starts once for all (the XML and font libraries, a script engine, the editors' thread and
// display connection), then what the first
// instance keeps beyond that after its editor's first closing and after 20 openings and
// closings, then what a second instance keeps the same way. Prints the lines; 1 when the editor
// showed no frame.
int MeasureMemoryInThisProcess()
{
    ZorvikTest::CVstTestHost host;
    ZorvikTest::CVstTestHost secondHost;
    CHostWindow window;
    if (window.display == nullptr || !MakeInstance(host) || !MakeInstance(secondHost))
        return 1;
    SMemoryKept first;
    SMemoryKept second;
    if (!MeasureMemoryAfterClosing(host, window, first) || !MeasureMemoryAfterClosing(secondHost, window, second))
        return 1;
    // The first editor's opening starts the libraries, the second's does not: what the second
    // keeps after its first closing is the instance's own part of what the first keeps.
    const double onceForAll = first.afterFirstClosing - second.afterFirstClosing;
    std::printf("QuilloryEditorMemoryOnceAProcess: %.1f MB (goal: at most %g MB; private memory the process's first "
                "editor starts for every later one: the XML and font libraries, a script engine, the editors' "
                "thread and display connection)\n",
                onceForAll, kOnceForAllGoalMegabytes);
    std::printf("QuilloryEditorMemoryAfterClosing, first instance: %+.1f MB (goal: at most 6 MB; private, after 20 "
                "openings and closings, the pictures kept for reopening included, what the first editor started "
                "for the process left out; %+.1f MB after the first closing; the whole process's Pss %+.1f MB)\n",
                first.afterCycles - onceForAll, first.afterFirstClosing - onceForAll, first.proportionalAfterCycles);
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
        return MeasureFirstFrame(argc == 3 ? std::atoi(argv[2]) : 0, ZORVIK_PRODUCT_MODULE);
    if (argc == 4 && std::strcmp(argv[1], "--first-frame") == 0)
        return MeasureFirstFrame(std::atoi(argv[2]), argv[3]);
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
