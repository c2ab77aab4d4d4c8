// One instance of the product as a host without its editor sees it: how long the host waits for
// effClose and dlclose together, and for its own exit right after effClose, when they come 0 to
// 300 ms after effOpen, as a plug-in scanner does (each in a fresh process; goals: at most 20 ms
// for the worst close, the median of each gap within LSP's where it is installed, the module
// gone when dlclose returns, and an exit of at most 10 ms, the median at every gap), beside LSP's
// and ZamComp's where they are installed (entered as hosts enter them: by "VSTPluginMain", else
// "main"), the modules interleaved, and the closes again on one core beside a busy loop; what 1,000 instances opened and closed leave on the heap (the C runtime's exit list
// among it); and how often the module's own threads wake a second with the editor closed, while
// the host idles and while it plays (goal: at most 1); and, with the example's script given a
// shutdown that never returns, the exit right after effClose, the resume (effMainsChanged 1)
// after a set-up change from 44.1 kHz / 64 to 48 kHz / 512, effClose 100 ms after that change,
// while the new script's load still waits behind the old one's shutdown, and effClose 100 ms
// after 20 blocks without a set-up change, against the same with a shutdown that returns (each
// in a fresh process; goal: at most 15 ms over the returning one's, the host's thread waiting
// for the script's shutdown no longer than 10 ms). With a file system that stalls (unlink,
// rename, write and flock under Documents sleeping 0.3 s, by a preloaded shim) and a script that
// prints in initialize(), so that the log has work when the host lets go: dlclose, another host
// thread's dlopen of a library while that dlclose runs (goals: at most 5 ms each, the median of 5
// fresh processes; the module's finalisation waits for nothing), and the exit right after effClose.
// On a display, the exit of a host that quits 200 ms after its editor showed, without effEditClose
// or effClose (goal: at most 10 ms, the median of 5 fresh processes).
//
//     QuilloryInstanceBench --close-after MS MODULE   effClose and dlclose in this process after
//                                                      the gap: the ms and whether it stayed mapped
//     QuilloryInstanceBench --exit-after MS MODULE    effClose and exit: the time of the exit's
//                                                      start on the monotonic clock, in ms
//     QuilloryInstanceBench --exit-after-play MODULE  20 blocks, effClose and exit: the same
//     QuilloryInstanceBench --resume-after-change MODULE  20 blocks at 44.1 kHz / 64, then the
//                                                      resume at 48 kHz / 512: its ms
//     QuilloryInstanceBench --close-after-change MODULE  the same change, then effClose 100 ms
//                                                      after the resume: its ms
//     QuilloryInstanceBench --close-after-play MODULE  20 blocks, then effClose 100 ms later
//                                                      without a set-up change: its ms
//     QuilloryInstanceBench --stalled-unload MODULE   with the stall armed after 20 blocks:
//                                                      effClose, then dlclose with another thread's
//                                                      dlopen during it: the three in ms
//     QuilloryInstanceBench --stalled-exit MODULE     with the stall armed: effClose and exit, as
//                                                      --exit-after
//     QuilloryInstanceBench --stalled-only [MODULE]   only the stalled lines, of that build
//     QuilloryInstanceBench --exit-with-editor MODULE the editor shown in a plain X window, and
//                                                      200 ms later the exit, as --exit-after; 2
//                                                      without a display

#include "BusyCore.h"
#include "InstalledProduct.h"
#include "VSTPlugin/VstTestHost.h"

#include <X11/Xlib.h>

#include <dlfcn.h>
#include <malloc.h>
#include <stdlib.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <thread>
#include <tuple>
#include <vector>

namespace {

namespace Vst2 = Platform::Vst2;
namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

constexpr char kLspCompressor[] = "/usr/lib/vst/lsp-plugins/compressor-stereo.so";
constexpr char kZamComp[] = "/usr/lib/vst/ZamComp-vst.so";
constexpr double kCloseGoalMilliseconds = 20.0;
constexpr double kExitGoalMilliseconds = 10.0;
// How much longer the host's thread may be held with a script's shutdown that never returns: the
// 10 ms it may wait for the shutdown, and the wake-ups around that wait.
constexpr double kHangingShutdownGoalMilliseconds = 15.0;
constexpr int kShutdownProcesses = 5;
constexpr int kProcessesPerGap = 5;

Vst2::VstIntPtr AnswerAsAHost(Vst2::AEffect*, Vst2::VstInt32 opcode, Vst2::VstInt32, Vst2::VstIntPtr, void*, float)
{
    switch (opcode) {
    case Vst2::audioMasterVersion: return 2400;
    case Vst2::audioMasterGetSampleRate: return 44100;
    case Vst2::audioMasterGetBlockSize: return 512;
    default: return 0;
    }
}

using Entry = Vst2::AEffect* (*)(Vst2::audioMasterCallback);

// The module's VST 2 entry as hosts look for it: "VSTPluginMain", else the older "main" (which
// some plug-ins export alone).
Entry FindEntry(void* module)
{
    if (module == nullptr)
        return nullptr;
    void* entry = dlsym(module, "VSTPluginMain");
    if (entry == nullptr)
        entry = dlsym(module, "main");
    return reinterpret_cast<Entry>(entry);
}

double NowMilliseconds()
{
    return std::chrono::duration<double, std::milli>(Clock::now().time_since_epoch()).count();
}

// The module loaded and an instance opened; null effect when none was made. A child runs in the
// parent's home for the run: the home this program makes at its start stays empty, so removing it
// at the exit costs the exit nothing the module does not cost.
Vst2::AEffect* OpenInstance(const char* path, void*& module)
{
    if (const char* home = std::getenv("ZORVIK_BENCH_HOME"))
        ::setenv("HOME", home, 1);
    module = dlopen(path, RTLD_NOW | RTLD_LOCAL);
    const auto entry = FindEntry(module);
    Vst2::AEffect* effect = entry != nullptr ? entry(&AnswerAsAHost) : nullptr;
    if (effect != nullptr)
        effect->dispatcher(effect, Vst2::effOpen, 0, 0, nullptr, 0.0f);
    return effect;
}

// Whether the process still maps the file.
bool IsMapped(const char* path)
{
    const std::string name = fs::path(path).filename().string();
    std::ifstream maps("/proc/self/maps");
    std::string line;
    while (std::getline(maps, line))
        if (line.size() >= name.size() && line.compare(line.size() - name.size(), name.size(), name) == 0)
            return true;
    return false;
}

// The child's part: the module loaded, an instance opened, closed after the gap and unloaded.
int CloseAfter(int gapMilliseconds, const char* path)
{
    void* module = nullptr;
    Vst2::AEffect* effect = OpenInstance(path, module);
    if (effect == nullptr)
        return 1;
    std::this_thread::sleep_for(std::chrono::milliseconds(gapMilliseconds));
    const auto begin = Clock::now();
    effect->dispatcher(effect, Vst2::effClose, 0, 0, nullptr, 0.0f);
    dlclose(module);
    const double closing = std::chrono::duration<double, std::milli>(Clock::now() - begin).count();
    std::printf("%.3f %d\n", closing, IsMapped(path) ? 1 : 0);
    return 0;
}

// The child's part: the module loaded, an instance opened, closed after the gap, and the
// process's exit, whose start it prints.
int ExitAfter(int gapMilliseconds, const char* path)
{
    void* module = nullptr;
    Vst2::AEffect* effect = OpenInstance(path, module);
    if (effect == nullptr)
        return 1;
    std::this_thread::sleep_for(std::chrono::milliseconds(gapMilliseconds));
    effect->dispatcher(effect, Vst2::effClose, 0, 0, nullptr, 0.0f);
    std::printf("%.6f\n", NowMilliseconds());
    std::fflush(stdout);
    std::exit(0);
}

// Whether the host's window holds a shown child: the editor's window.
bool ShowsAChild(Display* display, Window window)
{
    Window root = 0;
    Window parent = 0;
    Window* children = nullptr;
    unsigned int count = 0;
    if (XQueryTree(display, window, &root, &parent, &children, &count) == 0)
        return false;
    bool shown = false;
    for (unsigned int i = 0; i < count; ++i) {
        XWindowAttributes attributes;
        shown = shown || (XGetWindowAttributes(display, children[i], &attributes) != 0 &&
                          attributes.map_state == IsViewable);
    }
    if (children != nullptr)
        XFree(children);
    return shown;
}

// The child's part: the editor opened into the host's window and shown, idled every 20 ms, and
// 200 ms later the process's exit without effEditClose or effClose, whose start it prints.
int ExitWithEditor(const char* path)
{
    Display* display = XOpenDisplay(nullptr);
    if (display == nullptr)
        return 2;
    void* module = nullptr;
    Vst2::AEffect* effect = OpenInstance(path, module);
    if (effect == nullptr)
        return 1;
    const Window window = XCreateSimpleWindow(display, DefaultRootWindow(display), 0, 0, 400, 300, 0, 0, 0);
    XMapWindow(display, window);
    XSync(display, False);
    Vst2::ERect* rect = nullptr;
    effect->dispatcher(effect, Vst2::effEditGetRect, 0, 0, &rect, 0.0f);
    effect->dispatcher(effect, Vst2::effEditOpen, 0, 0, reinterpret_cast<void*>(window), 0.0f);
    const auto idle = [effect] {
        effect->dispatcher(effect, Vst2::effEditIdle, 0, 0, nullptr, 0.0f);
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    };
    const auto limit = Clock::now() + std::chrono::seconds(20);
    while (!ShowsAChild(display, window)) {
        if (Clock::now() > limit)
            return 1;
        idle();
    }
    for (int i = 0; i < 10; ++i)
        idle();
    std::printf("%.6f\n", NowMilliseconds());
    std::fflush(stdout);
    std::exit(0);
}

// The example's instance set up as a host plays: 44.1 kHz, 64-sample blocks, resumed, then 20
// blocks.
void PlayBlocks(Vst2::AEffect* effect, int blocks)
{
    std::vector<float> samples(4 * 512, 0.25f);
    float* inputs[2] = {samples.data(), samples.data() + 512};
    float* outputs[2] = {samples.data() + 1024, samples.data() + 1536};
    for (int i = 0; i < blocks; ++i)
        effect->processReplacing(effect, inputs, outputs, 64);
}

Vst2::AEffect* OpenAndPlay(const char* path)
{
    void* module = nullptr;
    Vst2::AEffect* effect = OpenInstance(path, module);
    if (effect == nullptr)
        return nullptr;
    effect->dispatcher(effect, Vst2::effSetSampleRate, 0, 0, nullptr, 44100.0f);
    effect->dispatcher(effect, Vst2::effSetBlockSize, 0, 64, nullptr, 0.0f);
    effect->dispatcher(effect, Vst2::effMainsChanged, 0, 1, nullptr, 0.0f);
    PlayBlocks(effect, 20);
    return effect;
}

// The child's part: the instance played, and 100 ms later suspended and closed without a set-up
// change, as a host that removes the plug-in: the close's ms.
int CloseAfterPlay(const char* path)
{
    Vst2::AEffect* effect = OpenAndPlay(path);
    if (effect == nullptr)
        return 1;
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    const auto begin = Clock::now();
    effect->dispatcher(effect, Vst2::effMainsChanged, 0, 0, nullptr, 0.0f);
    effect->dispatcher(effect, Vst2::effClose, 0, 0, nullptr, 0.0f);
    std::printf("%.3f\n", std::chrono::duration<double, std::milli>(Clock::now() - begin).count());
    std::fflush(stdout);
    std::exit(0);
}

// The child's part: the instance played, closed, and the process's exit, whose start it prints.
int ExitAfterPlay(const char* path)
{
    Vst2::AEffect* effect = OpenAndPlay(path);
    if (effect == nullptr)
        return 1;
    effect->dispatcher(effect, Vst2::effClose, 0, 0, nullptr, 0.0f);
    std::printf("%.6f\n", NowMilliseconds());
    std::fflush(stdout);
    std::exit(0);
}

// The stalled host's part up to its close: the instance opened and played 20 blocks, and the
// stall armed (the shim preloaded by the parent): its next 1,000 calls on files under Documents
// each sleep 0.3 s. Null effect when none was made.
Vst2::AEffect* OpenAndStall(const char* path, void*& module)
{
    Vst2::AEffect* effect = OpenInstance(path, module);
    using Arm = void (*)(int milliseconds, int count);
    const auto arm = reinterpret_cast<Arm>(dlsym(RTLD_DEFAULT, "zorvik_stall_arm"));
    if (effect == nullptr || arm == nullptr)
        return nullptr;
    effect->dispatcher(effect, Vst2::effSetSampleRate, 0, 0, nullptr, 44100.0f);
    effect->dispatcher(effect, Vst2::effSetBlockSize, 0, 64, nullptr, 0.0f);
    effect->dispatcher(effect, Vst2::effMainsChanged, 0, 1, nullptr, 0.0f);
    PlayBlocks(effect, 20);
    arm(300, 1000);
    return effect;
}

// effClose, then dlclose while another thread of the host loads a library: the close, the
// dlclose and the other thread's dlopen in ms.
int StalledUnload(const char* path)
{
    void* module = nullptr;
    Vst2::AEffect* effect = OpenAndStall(path, module);
    if (effect == nullptr)
        return 1;
    auto begin = Clock::now();
    effect->dispatcher(effect, Vst2::effMainsChanged, 0, 0, nullptr, 0.0f);
    effect->dispatcher(effect, Vst2::effClose, 0, 0, nullptr, 0.0f);
    const double closing = std::chrono::duration<double, std::milli>(Clock::now() - begin).count();
    std::atomic<bool> go{false};
    double loading = 0.0;
    std::thread other([&] {
        while (!go.load())
            std::this_thread::yield();
        // Once the unload holds the loader's lock.
        std::this_thread::sleep_for(std::chrono::microseconds(200));
        const auto start = Clock::now();
        void* library = dlopen("libutil.so.1", RTLD_NOW | RTLD_LOCAL);
        loading = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
        if (library != nullptr)
            dlclose(library);
    });
    begin = Clock::now();
    go.store(true);
    dlclose(module);
    const double unloading = std::chrono::duration<double, std::milli>(Clock::now() - begin).count();
    other.join();
    std::printf("%.3f %.3f %.3f\n", closing, unloading, loading);
    std::fflush(stdout);
    // The log's thread writes on, stalled, holding the module; the process need not wait for it.
    std::_Exit(0);
}

int StalledExit(const char* path)
{
    void* module = nullptr;
    Vst2::AEffect* effect = OpenAndStall(path, module);
    if (effect == nullptr)
        return 1;
    effect->dispatcher(effect, Vst2::effMainsChanged, 0, 0, nullptr, 0.0f);
    effect->dispatcher(effect, Vst2::effClose, 0, 0, nullptr, 0.0f);
    std::printf("%.6f\n", NowMilliseconds());
    std::fflush(stdout);
    std::exit(0);
}

// The set-up change both measures follow: suspended, then 48 kHz in 512-sample blocks.
void ChangeSetUp(Vst2::AEffect* effect)
{
    effect->dispatcher(effect, Vst2::effMainsChanged, 0, 0, nullptr, 0.0f);
    effect->dispatcher(effect, Vst2::effSetSampleRate, 0, 0, nullptr, 48000.0f);
    effect->dispatcher(effect, Vst2::effSetBlockSize, 0, 512, nullptr, 0.0f);
}

// The child's part: the instance played, suspended, set up anew and resumed: the resume's ms.
int ResumeAfterChange(const char* path)
{
    Vst2::AEffect* effect = OpenAndPlay(path);
    if (effect == nullptr)
        return 1;
    ChangeSetUp(effect);
    const auto begin = Clock::now();
    effect->dispatcher(effect, Vst2::effMainsChanged, 0, 1, nullptr, 0.0f);
    std::printf("%.3f\n", std::chrono::duration<double, std::milli>(Clock::now() - begin).count());
    std::fflush(stdout);
    // The exit waits for no hanging shutdown either.
    std::exit(0);
}

// The child's part: the same change, then the close 100 ms after the resume, as a host that
// removes the plug-in right after changing its set-up: the close's ms.
int CloseAfterChange(const char* path)
{
    Vst2::AEffect* effect = OpenAndPlay(path);
    if (effect == nullptr)
        return 1;
    ChangeSetUp(effect);
    effect->dispatcher(effect, Vst2::effMainsChanged, 0, 1, nullptr, 0.0f);
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    const auto begin = Clock::now();
    effect->dispatcher(effect, Vst2::effMainsChanged, 0, 0, nullptr, 0.0f);
    effect->dispatcher(effect, Vst2::effClose, 0, 0, nullptr, 0.0f);
    std::printf("%.3f\n", std::chrono::duration<double, std::milli>(Clock::now() - begin).count());
    std::fflush(stdout);
    std::exit(0);
}

// One fresh process of this program with the arguments: the numbers it printed, with the end of
// the process on the monotonic clock (its exit seen by the parent) last; empty when it failed.
std::vector<double> RunChild(const std::string& arguments, int count)
{
    static const std::string program = fs::read_symlink("/proc/self/exe").string();
    // The shell gives way to the program: its end is the program's own.
    FILE* child = ::popen(("exec '" + program + "' " + arguments + " 2>/dev/null").c_str(), "r");
    if (child == nullptr)
        return {};
    std::vector<double> values(static_cast<std::size_t>(count));
    bool read = true;
    for (double& value : values)
        read = read && std::fscanf(child, "%lf", &value) == 1;
    const bool exited = ::pclose(child) == 0;
    values.push_back(NowMilliseconds());
    return read && exited ? values : std::vector<double>{};
}

// What the host waited at one gap, over its processes.
struct SGapTimes {
    std::vector<double> closes; // effClose plus dlclose, ms
    std::vector<double> exits;  // from the exit's start to the process's end, ms
    int stayedMapped = 0;
};

double Median(std::vector<double> values)
{
    if (values.empty())
        return 0.0;
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

double Worst(const std::vector<double>& values)
{
    return values.empty() ? 0.0 : *std::max_element(values.begin(), values.end());
}

const std::vector<int>& Gaps()
{
    static const std::vector<int> gaps{0, 20, 50, 100, 200, 300};
    return gaps;
}

// Each gap's closes and exits in fresh processes, the gaps and modes taken in turn; empty when
// a process failed.
// Each module's times at each gap, the modules interleaved process by process so that a change
// of the machine's load meets them alike; a module not installed, or one that made no instance,
// has none. The exit is timed only when asked.
std::vector<std::map<int, SGapTimes>> MeasureGaps(const std::vector<std::string>& modules, int processes, bool exits)
{
    std::vector<std::map<int, SGapTimes>> gaps(modules.size());
    std::vector<bool> measurable(modules.size());
    for (std::size_t i = 0; i < modules.size(); ++i) {
        std::error_code error;
        measurable[i] = fs::exists(modules[i], error);
    }
    for (int round = 0; round < processes; ++round)
        for (int gap : Gaps())
            for (std::size_t i = 0; i < modules.size(); ++i) {
                if (!measurable[i])
                    continue;
                const std::string arguments = std::to_string(gap) + " '" + modules[i] + "'";
                const std::vector<double> closed = RunChild("--close-after " + arguments, 2);
                const std::vector<double> exited = exits ? RunChild("--exit-after " + arguments, 1)
                                                         : std::vector<double>{0.0, 0.0};
                if (closed.empty() || exited.empty()) {
                    measurable[i] = false;
                    gaps[i].clear();
                    continue;
                }
                gaps[i][gap].closes.push_back(closed[0]);
                gaps[i][gap].stayedMapped += closed[1] != 0.0 ? 1 : 0;
                gaps[i][gap].exits.push_back(exited[1] - exited[0]);
            }
    return gaps;
}

// The gap where the median close is furthest above the peer's there, and that ratio; 0 without
// the peer's times.
std::pair<double, int> FindWorstRatio(const std::map<int, SGapTimes>& ours, const std::map<int, SGapTimes>& peer)
{
    double worstRatio = 0.0;
    int worstGap = 0;
    if (peer.empty())
        return {worstRatio, worstGap};
    for (const auto& [gap, times] : ours) {
        const double ratio = Median(times.closes) / std::max(Median(peer.at(gap).closes), 0.001);
        if (ratio >= worstRatio)
            worstRatio = ratio, worstGap = gap;
    }
    return {worstRatio, worstGap};
}

void PrintExitWithEditor(const CInstalledProduct& product)
{
    if (std::getenv("DISPLAY") == nullptr) {
        std::printf("QuilloryExitWithEditorOpen: skipped, no display\n");
        return;
    }
    std::vector<double> exits;
    for (int process = 0; process < kProcessesPerGap; ++process) {
        const std::vector<double> exited = RunChild("--exit-with-editor '" + product.module.string() + "'", 1);
        if (exited.empty()) {
            std::printf("QuilloryExitWithEditorOpen: not measured, the editor did not show or the process failed\n");
            return;
        }
        exits.push_back(exited[1] - exited[0]);
    }
    std::printf("QuilloryExitWithEditorOpen: %.2f (goal: at most %g; the median time in ms from the exit's start to the "
                "process's end seen by its parent, 200 ms after the editor showed, without effEditClose or effClose, of "
                "%d fresh processes; the worst %.2f)\n",
                Median(exits), kExitGoalMilliseconds, kProcessesPerGap, Worst(exits));
}

void PrintCloseAfterOpen(const CInstalledProduct& product)
{
    const auto measured =
        MeasureGaps({product.module.string(), kLspCompressor, kZamComp}, kProcessesPerGap, true);
    const std::map<int, SGapTimes>& gaps = measured[0];
    const std::map<int, SGapTimes>& lsp = measured[1];
    const std::map<int, SGapTimes>& zam = measured[2];
    if (gaps.empty()) {
        std::printf("QuilloryCloseAfterOpen: not measured, the module made no instance\n");
        return;
    }
    int worstCloseGap = 0;
    int slowestExitGap = 0;
    double worstClose = 0.0;
    double slowestExit = 0.0;
    int stayedMapped = 0;
    for (const auto& [gap, times] : gaps) {
        if (Worst(times.closes) >= worstClose)
            worstClose = Worst(times.closes), worstCloseGap = gap;
        if (Median(times.exits) >= slowestExit)
            slowestExit = Median(times.exits), slowestExitGap = gap;
        stayedMapped += times.stayedMapped;
    }
    const auto [worstRatio, worstRatioGap] = FindWorstRatio(gaps, lsp);
    const int processes = kProcessesPerGap * static_cast<int>(Gaps().size());
    std::printf("QuilloryCloseAfterOpen: %.2f (goal: at most %g; the worst effClose plus dlclose in ms, at %d ms after "
                "effOpen, of %d fresh processes at each gap of 0 to 300 ms)\n",
                worstClose, kCloseGoalMilliseconds, worstCloseGap, kProcessesPerGap);
    if (!lsp.empty())
        std::printf("QuilloryCloseAfterOpen against LSP: %.2f (goal: at most 1; the median effClose plus dlclose of "
                    "the gap where it is furthest from LSP Compressor Stereo's median there, at %d ms)\n",
                    worstRatio, worstRatioGap);
    else {
        std::error_code error;
        std::printf("QuilloryCloseAfterOpen against LSP: not measured, LSP Compressor Stereo %s (%s)\n",
                    fs::exists(kLspCompressor, error) ? "made no instance" : "is not installed", kLspCompressor);
    }
    std::printf("QuilloryCloseAfterOpen, module still mapped when dlclose returned: %d (goal: at most 0; of %d "
                "processes)\n",
                stayedMapped, processes);
    std::printf("QuilloryExitAfterClose: %.2f (goal: at most %g; the median time in ms from the exit's start to the "
                "process's end seen by its parent, right after effClose, of %d fresh processes at the gap where it is "
                "longest, %d ms after effOpen; the worst of each gap below)\n",
                slowestExit, kExitGoalMilliseconds, kProcessesPerGap, slowestExitGap);
    std::printf("    gap ms  close+dlclose median/worst  exit median/worst%s%s\n",
                lsp.empty() ? "" : "   LSP close, exit medians", zam.empty() ? "" : "   ZamComp close, exit medians");
    for (const auto& [gap, times] : gaps) {
        std::printf("    %6d  %8.2f %8.2f  %8.2f %8.2f", gap, Median(times.closes), Worst(times.closes),
                    Median(times.exits), Worst(times.exits));
        for (const auto* peer : {&lsp, &zam})
            if (!peer->empty())
                std::printf("   %8.2f %8.2f", Median(peer->at(gap).closes), Median(peer->at(gap).exits));
        std::printf("\n");
    }
    for (const auto& [name, path, peer] : {std::tuple{"LSP Compressor Stereo", kLspCompressor, &lsp},
                                           std::tuple{"ZamComp", kZamComp, &zam}}) {
        std::error_code error;
        if (!fs::exists(path, error))
            std::printf("  (%s: not measured, not installed at %s)\n", name, path);
        else if (peer->empty())
            std::printf("  (%s: not measured, it made no instance)\n", name);
    }
}

// The same closes on one core with a busy loop beside them, as a scanner on a loaded machine
// meets them: the product's against LSP's, interleaved (the exit is not timed here).
void PrintCloseAfterOpenBusy(const CInstalledProduct& product)
{
    cpu_set_t original;
    CPU_ZERO(&original);
    sched_getaffinity(0, sizeof original, &original);
    const int cpu = BusyCore::ChooseCpu();
    BusyCore::PinToCpu(cpu);
    const pid_t loop = BusyCore::StartBusyLoop(cpu);
    const auto measured = MeasureGaps({product.module.string(), kLspCompressor}, kProcessesPerGap, false);
    BusyCore::StopBusyLoop(loop);
    sched_setaffinity(0, sizeof original, &original);
    if (measured[0].empty()) {
        std::printf("QuilloryCloseAfterOpen busy against LSP: not measured, the module made no instance\n");
        return;
    }
    if (measured[1].empty()) {
        std::error_code error;
        std::printf("QuilloryCloseAfterOpen busy against LSP: not measured, LSP Compressor Stereo %s (%s)\n",
                    fs::exists(kLspCompressor, error) ? "made no instance" : "is not installed", kLspCompressor);
        return;
    }
    const auto [ratio, gap] = FindWorstRatio(measured[0], measured[1]);
    std::printf("QuilloryCloseAfterOpen busy against LSP: %.2f (goal: at most 1; the median effClose plus dlclose of "
                "the gap where it is furthest from LSP Compressor Stereo's median there, at %d ms, each host on core "
                "%d beside a busy loop)\n",
                ratio, gap, cpu);
    std::printf("    gap ms  close+dlclose median/worst   LSP median/worst\n");
    for (const auto& [each, times] : measured[0])
        std::printf("    %6d  %8.2f %8.2f       %8.2f %8.2f\n", each, Median(times.closes), Worst(times.closes),
                    Median(measured[1].at(each).closes), Worst(measured[1].at(each).closes));
}

// A copy of the product whose script's shutdown never returns.
struct CHangingShutdownProduct : CInstalledProduct {
    CHangingShutdownProduct() : CInstalledProduct(ZORVIK_PRODUCT_MODULE, ZORVIK_EXAMPLE_PROJECT)
    {
        std::ofstream(folder / "Instance data" / "Resources" / "dsp-scripts" / "default.cxx", std::ios::app)
            << "\nvoid shutdown() { while (true) {} }\n";
    }
};

// The median of the measure over fresh processes; negative when one failed.
double MeasureInFreshProcesses(const std::string& mode, const fs::path& module)
{
    std::vector<double> values;
    for (int i = 0; i < kShutdownProcesses; ++i) {
        const std::vector<double> measured = RunChild(mode + " '" + module.string() + "'", 1);
        if (measured.empty())
            return -1.0;
        values.push_back(mode == "--exit-after-play" ? measured[1] - measured[0] : measured[0]);
    }
    return Median(values);
}

void PrintHangingShutdown(const CInstalledProduct& product)
{
    const CHangingShutdownProduct hanging;
    for (const auto& [label, mode, what] :
         {std::tuple{"QuilloryExitAfterHangingShutdown", "--exit-after-play",
                     "the exit right after effClose, from its start to the process's end seen by its parent"},
          std::tuple{"QuilloryResumeWithHangingShutdown", "--resume-after-change",
                     "effMainsChanged(1) after a set-up change from 44.1 kHz / 64 to 48 kHz / 512"},
          std::tuple{"QuilloryCloseAfterChangeWithHangingShutdown", "--close-after-change",
                     "effMainsChanged(0) and effClose 100 ms after that set-up change"},
          std::tuple{"QuilloryCloseWithHangingShutdown", "--close-after-play",
                     "effMainsChanged(0) and effClose 100 ms after 20 blocks, without a set-up change"}}) {
        const double returning = MeasureInFreshProcesses(mode, product.module);
        const double never = MeasureInFreshProcesses(mode, hanging.module);
        if (returning < 0.0 || never < 0.0) {
            std::printf("%s: not measured, the module made no instance\n", label);
            continue;
        }
        std::printf("%s: %.2f (goal: at most %g; the ms a script's shutdown that never returns adds to %s, the "
                    "median of %d fresh processes: %.2f against %.2f with the example's own)\n",
                    label, never - returning, kHangingShutdownGoalMilliseconds, what, kShutdownProcesses, never,
                    returning);
    }
}

// In this process: instances opened and closed one after the other on the module loaded once,
// as a host that adds and removes the plug-in many times does. The heap after 1,000 of them
// against after the first 100 (the caches filled), which holds whatever a close leaves for good,
// as a handler on the C runtime's exit list would.
void PrintHeapAfterCycles(const CInstalledProduct& product)
{
    void* module = dlopen(product.module.c_str(), RTLD_NOW | RTLD_LOCAL);
    const auto entry = FindEntry(module);
    const auto cycle = [entry] {
        Vst2::AEffect* effect = entry != nullptr ? entry(&AnswerAsAHost) : nullptr;
        if (effect == nullptr)
            return false;
        effect->dispatcher(effect, Vst2::effOpen, 0, 0, nullptr, 0.0f);
        effect->dispatcher(effect, Vst2::effClose, 0, 0, nullptr, 0.0f);
        return true;
    };
    constexpr int kFirst = 100;
    constexpr int kCycles = 1000;
    bool made = true;
    for (int i = 0; i < kFirst && made; ++i)
        made = cycle();
    const std::size_t before = mallinfo2().uordblks;
    for (int i = 0; i < kCycles && made; ++i)
        made = cycle();
    const std::size_t after = mallinfo2().uordblks;
    if (module != nullptr)
        dlclose(module);
    if (!made) {
        std::printf("QuilloryHeapAfterInstances: not measured, the module made no instance\n");
        return;
    }
    std::printf("QuilloryHeapAfterInstances: %.1f KB (goal: at most 16 KB; the heap in use after %d more instances "
                "opened and closed than after the first %d)\n",
                (static_cast<double>(after) - static_cast<double>(before)) / 1024.0, kCycles, kFirst);
}

// Voluntary context switches of the process's threads by id: how often each slept and woke.
std::map<std::string, long> CountWakeUpsByThread()
{
    std::map<std::string, long> wakeUps;
    std::error_code error;
    for (fs::directory_iterator it("/proc/self/task", error), end; it != end; it.increment(error)) {
        std::ifstream status(it->path() / "status");
        std::string line;
        while (std::getline(status, line))
            if (line.rfind("voluntary_ctxt_switches:", 0) == 0)
                wakeUps[it->path().filename().string()] = std::stol(line.substr(line.find(':') + 1));
    }
    return wakeUps;
}

std::string ThreadName(const std::string& id)
{
    std::ifstream comm("/proc/self/task/" + id + "/comm");
    std::string name;
    std::getline(comm, name);
    return name;
}

// The wake-ups a second of the threads not in the host's list over the stretch.
double CountModuleWakeUps(const std::map<std::string, long>& host, const std::map<std::string, long>& before,
                          const std::map<std::string, long>& after, double seconds, std::string& byThread)
{
    long total = 0;
    for (const auto& [id, count] : after) {
        if (host.count(id) != 0)
            continue;
        const auto earlier = before.find(id);
        const long woke = count - (earlier != before.end() ? earlier->second : 0);
        total += woke;
        if (woke > 0)
            byThread += " " + ThreadName(id) + " " + std::to_string(woke);
    }
    return static_cast<double>(total) / seconds;
}

// An instance resumed at 48 kHz in 512-sample blocks with its editor never opened: ten seconds
// while the host idles, after its first seconds, then ten seconds while it processes in real
// time on its audio thread. The host's two threads are left out.
void PrintClosedEditorWakeUps(const CInstalledProduct& product)
{
    ZorvikTest::CVstTestHost host;
    const std::map<std::string, long> hostThreads = CountWakeUpsByThread();
    if (!host.Load(product.module.c_str()) || !host.Instantiate()) {
        std::printf("QuilloryClosedEditorWakeUps: not measured, the module made no instance\n");
        return;
    }
    constexpr int kBlock = 512;
    constexpr double kRate = 48000.0;
    constexpr int kSeconds = 10;
    host.Dispatch(Vst2::effOpen);
    host.Dispatch(Vst2::effSetSampleRate, 0, 0, nullptr, static_cast<float>(kRate));
    host.Dispatch(Vst2::effSetBlockSize, 0, kBlock);
    host.Dispatch(Vst2::effMainsChanged, 0, 1);
    std::this_thread::sleep_for(std::chrono::seconds(2));
    std::string idleThreads;
    const std::map<std::string, long> idleBefore = CountWakeUpsByThread();
    std::this_thread::sleep_for(std::chrono::seconds(kSeconds));
    const double idle = CountModuleWakeUps(hostThreads, idleBefore, CountWakeUpsByThread(), kSeconds, idleThreads);

    std::vector<float> samples(4 * kBlock, 0.25f);
    float* inputs[2] = {samples.data(), samples.data() + kBlock};
    float* outputs[2] = {samples.data() + 2 * kBlock, samples.data() + 3 * kBlock};
    const auto blockTime = std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(kBlock / kRate));
    const auto play = [&](int seconds) {
        host.RunOnAudioThread([&] {
            const auto begin = Clock::now();
            for (auto next = begin; next < begin + std::chrono::seconds(seconds); next += blockTime) {
                host.GetEffect()->processReplacing(host.GetEffect(), inputs, outputs, kBlock);
                std::this_thread::sleep_until(next + blockTime);
            }
        });
    };
    // The first blocks make the script's set-up.
    play(1);
    std::string playingThreads;
    const std::map<std::string, long> playingBefore = CountWakeUpsByThread();
    play(kSeconds);
    const double playing =
        CountModuleWakeUps(hostThreads, playingBefore, CountWakeUpsByThread(), kSeconds, playingThreads);
    host.Dispatch(Vst2::effMainsChanged, 0, 0);
    host.Unload();
    std::printf("QuilloryClosedEditorWakeUps: %.1f (goal: at most 1; the module's threads a second with the editor "
                "closed, the worse of 10 s idle: %.1f and 10 s playing 512-sample blocks at 48 kHz: %.1f)\n",
                std::max(idle, playing), idle, playing);
    std::printf("    idle:%s\n    playing:%s\n", idleThreads.empty() ? " none" : idleThreads.c_str(),
                playingThreads.empty() ? " none" : playingThreads.c_str());
}

} // namespace

// A project whose script prints in initialize() (the log has work when the host lets go), in a
// home of its own, under a file system that stalls once armed.
void PrintStalledUnload(const CInstalledProduct& product)
{
    const fs::path script = product.folder / "Instance data" / "Resources" / "dsp-scripts" / "default.cxx";
    std::ofstream(script, std::ios::trunc) << "void initialize() { print(\"initialized\"); }\n"
                                              "void processBlock(BlockData& data) {}\n";
    const fs::path home = product.folder / "home";
    std::error_code error;
    fs::create_directories(home / "Documents", error);
    ::setenv("ZORVIK_BENCH_HOME", home.c_str(), 1);
    ::setenv("ZORVIK_STALL_UNDER", (home / "Documents").c_str(), 1);
    ::setenv("LD_PRELOAD", ZORVIK_STALL_SHIM, 1);
    std::vector<double> closes, unloads, loads, exits;
    for (int round = 0; round < kProcessesPerGap; ++round) {
        const std::vector<double> unloaded = RunChild("--stalled-unload '" + product.module.string() + "'", 3);
        const std::vector<double> exited = RunChild("--stalled-exit '" + product.module.string() + "'", 1);
        if (unloaded.empty() || exited.empty())
            break;
        closes.push_back(unloaded[0]);
        unloads.push_back(unloaded[1]);
        loads.push_back(unloaded[2]);
        exits.push_back(exited[1] - exited[0]);
    }
    ::unsetenv("LD_PRELOAD");
    ::unsetenv("ZORVIK_STALL_UNDER");
    if (exits.size() != static_cast<std::size_t>(kProcessesPerGap)) {
        std::printf("QuilloryUnloadStalled: not measured, a stalled host failed\n");
        return;
    }
    std::printf("QuilloryUnloadStalled: %.2f (goal: at most 5; the median dlclose in ms after effClose, with unlink, "
                "rename, write and flock under Documents stalling 0.3 s each and the log busy, of %d fresh processes; "
                "the worst %.2f)\n",
                Median(unloads), kProcessesPerGap, Worst(unloads));
    std::printf("QuilloryDlopenDuringStalledUnload: %.2f (goal: at most 5; the median time in ms another host thread's "
                "dlopen of a library takes while that dlclose runs; the worst %.2f)\n",
                Median(loads), Worst(loads));
    std::printf("QuilloryExitAfterStalledClose: %.2f (goal: at most %g; the median time in ms from the exit's start to "
                "the process's end right after effClose, the disk stalling; the worst %.2f)\n",
                Median(exits), kExitGoalMilliseconds, Worst(exits));
    std::printf("QuilloryCloseStalled: %.2f (goal: at most %g; the median effClose in ms, the disk stalling; the worst "
                "%.2f)\n",
                Median(closes), kCloseGoalMilliseconds, Worst(closes));
}

int main(int argc, char** argv)
{
    if (argc == 3 && std::strcmp(argv[1], "--stalled-unload") == 0)
        return StalledUnload(argv[2]);
    if (argc == 3 && std::strcmp(argv[1], "--stalled-exit") == 0)
        return StalledExit(argv[2]);
    if (argc == 4 && std::strcmp(argv[1], "--close-after") == 0)
        return CloseAfter(std::atoi(argv[2]), argv[3]);
    if (argc == 4 && std::strcmp(argv[1], "--exit-after") == 0)
        return ExitAfter(std::atoi(argv[2]), argv[3]);
    if (argc == 3 && std::strcmp(argv[1], "--exit-after-play") == 0)
        return ExitAfterPlay(argv[2]);
    if (argc == 3 && std::strcmp(argv[1], "--exit-with-editor") == 0)
        return ExitWithEditor(argv[2]);
    if (argc == 3 && std::strcmp(argv[1], "--resume-after-change") == 0)
        return ResumeAfterChange(argv[2]);
    if (argc == 3 && std::strcmp(argv[1], "--close-after-change") == 0)
        return CloseAfterChange(argv[2]);
    if (argc == 3 && std::strcmp(argv[1], "--close-after-play") == 0)
        return CloseAfterPlay(argv[2]);
    {
        // A copy of its own: its script prints. Another build of the module may be given to
        // measure against (--stalled-only MODULE).
        const CInstalledProduct stalled(
            argc == 3 && std::strcmp(argv[1], "--stalled-only") == 0 ? argv[2] : ZORVIK_PRODUCT_MODULE,
            ZORVIK_EXAMPLE_PROJECT);
        PrintStalledUnload(stalled);
    }
    if (argc >= 2 && std::strcmp(argv[1], "--stalled-only") == 0)
        return 0;
    const CInstalledProduct product(ZORVIK_PRODUCT_MODULE, ZORVIK_EXAMPLE_PROJECT);
    ::setenv("ZORVIK_BENCH_HOME", (product.folder / "home").c_str(), 1);
    PrintCloseAfterOpen(product);
    PrintCloseAfterOpenBusy(product);
    PrintExitWithEditor(product);
    PrintHeapAfterCycles(product);
    PrintClosedEditorWakeUps(product);
    PrintHangingShutdown(product);
    return 0;
}
