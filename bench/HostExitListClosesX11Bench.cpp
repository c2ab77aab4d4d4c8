// A host that closes two instances of the product, each with its editor shown in a window of the
// host's, from its own exit list (an exit function registered before it loaded the module, so it
// runs after everything the module registered), against the same closes from main: the longest
// effEditClose of the two against 10 ms (goal: at most 1), and the longest effClose, shown beside
// the one from main. Each measure is a fresh process of this program; the median of 7 counts.
// Runs under a display server: `make bench` starts it through xvfb-run.
//
//     HostExitListClosesX11Bench --close exit|main   one measure in this process: the longest
//                                                 effEditClose, then the longest effClose, in ms
#include "Median.h"

#include "Platform/Vst2/Vst2Abi.h"

#include <X11/Xlib.h>

#include <dlfcn.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

namespace {

namespace Vst2 = Platform::Vst2;
namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

constexpr int kInstances = 2;
constexpr int kRounds = 7;
constexpr double kCloseGoalMilliseconds = 10.0;

Vst2::VstIntPtr Answer(Vst2::AEffect*, int opcode, int, Vst2::VstIntPtr, void*, float)
{
    return opcode == Vst2::audioMasterVersion ? 2400 : 0;
}

Vst2::VstIntPtr Dispatch(Vst2::AEffect* effect, int opcode, int index = 0, Vst2::VstIntPtr value = 0,
                         void* ptr = nullptr)
{
    return effect->dispatcher(effect, opcode, index, value, ptr, 0.0f);
}

double MillisecondsSince(Clock::time_point start)
{
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

Vst2::AEffect* g_effects[kInstances] = {};

// The host's closes: each editor, then each instance; the longest of each printed.
void CloseAll()
{
    double longestEditClose = 0.0;
    double longestClose = 0.0;
    for (Vst2::AEffect* effect : g_effects) {
        const Clock::time_point start = Clock::now();
        Dispatch(effect, Vst2::effEditClose);
        longestEditClose = std::max(longestEditClose, MillisecondsSince(start));
    }
    for (Vst2::AEffect* effect : g_effects) {
        Dispatch(effect, Vst2::effMainsChanged, 0, 0);
        const Clock::time_point start = Clock::now();
        Dispatch(effect, Vst2::effClose);
        longestClose = std::max(longestClose, MillisecondsSince(start));
    }
    std::printf("%.3f %.3f\n", longestEditClose, longestClose);
    std::fflush(stdout);
}

// Whether the window has a child (the editor's) that is mapped.
bool HasShownChild(Display* display, Window window)
{
    Window root = None;
    Window parent = None;
    Window* children = nullptr;
    unsigned int count = 0;
    bool shown = false;
    if (XQueryTree(display, window, &root, &parent, &children, &count) != 0) {
        for (unsigned int i = 0; i < count && !shown; ++i) {
            XWindowAttributes attributes;
            shown = XGetWindowAttributes(display, children[i], &attributes) != 0 && attributes.map_state == IsViewable;
        }
        XFree(children);
    }
    return shown;
}

// Two instances with their editors shown, then the closes, from the exit list or from main.
int MeasureOnce(bool fromExitList)
{
    if (fromExitList)
        std::atexit(&CloseAll);
    Display* display = XOpenDisplay(nullptr);
    void* module = dlopen(ZORVIK_PRODUCT_MODULE, RTLD_NOW | RTLD_LOCAL);
    const auto entry =
        module != nullptr ? reinterpret_cast<Vst2::AEffect* (*)(Vst2::audioMasterCallback)>(dlsym(module, "VSTPluginMain"))
                          : nullptr;
    if (display == nullptr || entry == nullptr)
        std::_Exit(2);
    for (Vst2::AEffect*& effect : g_effects) {
        effect = entry(&Answer);
        if (effect == nullptr)
            std::_Exit(2);
        Dispatch(effect, Vst2::effOpen);
        Dispatch(effect, Vst2::effMainsChanged, 0, 1);
        const Window window = XCreateSimpleWindow(display, DefaultRootWindow(display), 0, 0, 400, 300, 0, 0, 0);
        XMapWindow(display, window);
        XSync(display, False);
        Vst2::ERect* rect = nullptr;
        Dispatch(effect, Vst2::effEditGetRect, 0, 0, &rect);
        Dispatch(effect, Vst2::effEditOpen, 0, 0, reinterpret_cast<void*>(static_cast<std::uintptr_t>(window)));
        const Clock::time_point start = Clock::now();
        while (!HasShownChild(display, window) && MillisecondsSince(start) < 20000.0) {
            Dispatch(effect, Vst2::effEditIdle);
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
    }
    if (!fromExitList)
        CloseAll();
    std::exit(0);
}

// One measure in a fresh process: the longest effEditClose and effClose; false when it failed.
bool RunChild(const char* from, double& editClose, double& close)
{
    static const std::string program = fs::read_symlink("/proc/self/exe").string();
    FILE* child = ::popen(("exec '" + program + "' --close " + from + " 2>/dev/null").c_str(), "r");
    if (child == nullptr)
        return false;
    const bool read = std::fscanf(child, "%lf %lf", &editClose, &close) == 2;
    return ::pclose(child) == 0 && read;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc == 3 && std::strcmp(argv[1], "--close") == 0)
        return MeasureOnce(std::strcmp(argv[2], "exit") == 0);
    std::vector<double> editCloses[2];
    std::vector<double> closes[2];
    for (int round = 0; round < kRounds; ++round)
        for (int fromExitList = 0; fromExitList < 2; ++fromExitList) {
            double editClose = 0.0;
            double close = 0.0;
            if (!RunChild(fromExitList != 0 ? "exit" : "main", editClose, close)) {
                std::fprintf(stderr, "A measuring process failed.\n");
                return 1;
            }
            editCloses[fromExitList].push_back(editClose);
            closes[fromExitList].push_back(close);
        }
    const double exitEditClose = ZorvikBench::Median(editCloses[1]);
    std::printf("effEditClose from the host's exit list, the longest of %d: %.2f ms (from main: %.2f ms)\n",
                kInstances, exitEditClose, ZorvikBench::Median(editCloses[0]));
    std::printf("effClose from the host's exit list, the longest of %d: %.2f ms (from main: %.2f ms)\n", kInstances,
                ZorvikBench::Median(closes[1]), ZorvikBench::Median(closes[0]));
    std::printf("effEditClose from the host's exit list against %g ms: %.2f (goal: at most 1)\n",
                kCloseGoalMilliseconds, exitEditClose / kCloseGoalMilliseconds);
    return 0;
}
