// One instance of the product played by a first, second and third thread of the host in turn, as
// a host's process graph, its thread pool or an engine restarted plays it: for each thread, the
// worst block and how often the thread slept inside its blocks (its voluntary context switches
// there: a futex wait for another thread, or any other blocking call), with a knob left alone and
// with a knob dragged meanwhile (a new value every millisecond from the host's GUI thread, as a
// generic editor or an automation lane drags it). The same beside LSP Compressor Stereo, where it
// is installed, measured in the same run: each module in fresh processes, interleaved, all on one
// core, quiet and with a busy loop beside the run on that core. Blocks of 64 samples at 48 kHz,
// paced in real time, after 100 blocks on the host's own thread. Goals: no sleep inside any block
// of any thread, knob dragged or not; the worst block at most twice LSP's worst, quiet and busy.
//
//     QuilloryAudioThreadsBench --play MODULE DRAG CPU   one run in this process, printed as
//                                                        "worst-µs waits" per thread

#include "BusyCore.h"
#include "InstalledProduct.h"
#include "Platform/Vst2/Vst2Abi.h"

#include <dlfcn.h>
#include <sched.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cctype>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

namespace {

namespace Vst2 = Platform::Vst2;
using BusyCore::ChooseCpu;
using BusyCore::PinToCpu;
using BusyCore::StartBusyLoop;
namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

constexpr char kLspCompressor[] = "/usr/lib/vst/lsp-plugins/compressor-stereo.so";
constexpr int kThreads = 3;
constexpr int kBlocksPerThread = 300;
constexpr int kBlock = 64;
constexpr double kSampleRate = 48000.0;
constexpr int kRuns = 3;
constexpr int kWarmUpBlocks = 100;
constexpr double kWorstBlockGoal = 2.0;

struct CThreadFigures {
    double worstMicroseconds = 0.0;
    long waits = 0;
};

Vst2::VstIntPtr AnswerAsAHost(Vst2::AEffect*, Vst2::VstInt32 opcode, Vst2::VstInt32, Vst2::VstIntPtr, void*, float)
{
    switch (opcode) {
    case Vst2::audioMasterVersion: return 2400;
    case Vst2::audioMasterGetSampleRate: return static_cast<Vst2::VstIntPtr>(kSampleRate);
    case Vst2::audioMasterGetBlockSize: return kBlock;
    default: return 0;
    }
}

long CountVoluntarySwitches()
{
    rusage usage {};
    getrusage(RUSAGE_THREAD, &usage);
    return usage.ru_nvcsw;
}

// The first parameter whose name holds "gain", else the first.
int FindKnob(Vst2::AEffect* effect)
{
    for (int i = 0; i < effect->numParams; ++i) {
        char name[64] = {};
        effect->dispatcher(effect, Vst2::effGetParamName, i, 0, name, 0.0f);
        std::string lower(name);
        std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return std::tolower(c); });
        if (lower.find("gain") != std::string::npos)
            return i;
    }
    return 0;
}

// Blocks on one new thread, paced a block's time apart; the figures of its blocks alone.
CThreadFigures PlayOnANewThread(Vst2::AEffect* effect)
{
    CThreadFigures figures;
    std::thread audio([&] {
        std::vector<float> left(kBlock), right(kBlock), outLeft(kBlock), outRight(kBlock);
        for (int n = 0; n < kBlock; ++n)
            left[static_cast<std::size_t>(n)] = right[static_cast<std::size_t>(n)] =
                0.25f * static_cast<float>(std::sin(n * 0.2));
        float* inputs[] = {left.data(), right.data()};
        float* outputs[] = {outLeft.data(), outRight.data()};
        const auto period = std::chrono::nanoseconds(static_cast<long long>(1e9 * kBlock / kSampleRate));
        auto next = Clock::now();
        for (int block = 0; block < kBlocksPerThread; ++block) {
            const long switches = CountVoluntarySwitches();
            const auto begin = Clock::now();
            effect->processReplacing(effect, inputs, outputs, kBlock);
            const double took = std::chrono::duration<double, std::micro>(Clock::now() - begin).count();
            figures.waits += CountVoluntarySwitches() - switches;
            figures.worstMicroseconds = std::max(figures.worstMicroseconds, took);
            next += period;
            std::this_thread::sleep_until(next);
        }
    });
    audio.join();
    return figures;
}

// The child's part: the module loaded on one core, an instance opened and resumed, and played
// by three threads in turn, the knob dragged meanwhile or not.
int Play(const char* path, bool drag, int cpu)
{
    PinToCpu(cpu);
    void* module = dlopen(path, RTLD_NOW | RTLD_LOCAL);
    if (module == nullptr)
        return 1;
    auto* entry = reinterpret_cast<Vst2::AEffect* (*)(Vst2::audioMasterCallback)>(dlsym(module, "VSTPluginMain"));
    if (entry == nullptr)
        entry = reinterpret_cast<Vst2::AEffect* (*)(Vst2::audioMasterCallback)>(dlsym(module, "main"));
    Vst2::AEffect* effect = entry != nullptr ? entry(&AnswerAsAHost) : nullptr;
    if (effect == nullptr)
        return 1;
    effect->dispatcher(effect, Vst2::effOpen, 0, 0, nullptr, 0.0f);
    effect->dispatcher(effect, Vst2::effSetSampleRate, 0, 0, nullptr, static_cast<float>(kSampleRate));
    effect->dispatcher(effect, Vst2::effSetBlockSize, 0, kBlock, nullptr, 0.0f);
    effect->dispatcher(effect, Vst2::effMainsChanged, 0, 1, nullptr, 0.0f);
    const int knob = FindKnob(effect);
    // Blocks on the host's own thread first: what a plug-in makes at its first blocks (LSP's
    // take milliseconds) is not a thread's.
    {
        std::vector<float> silence(kBlock), outLeft(kBlock), outRight(kBlock);
        float* inputs[] = {silence.data(), silence.data()};
        float* outputs[] = {outLeft.data(), outRight.data()};
        for (int block = 0; block < kWarmUpBlocks; ++block)
            effect->processReplacing(effect, inputs, outputs, kBlock);
    }

    std::atomic<bool> playing {true};
    std::thread dragger;
    if (drag)
        dragger = std::thread([&] {
            for (int step = 0; playing.load(); ++step) {
                const float value = 0.3f + 0.4f * static_cast<float>(std::abs(step % 100 - 50)) / 50.0f;
                effect->setParameter(effect, knob, value);
                effect->dispatcher(effect, Vst2::effEditIdle, 0, 0, nullptr, 0.0f);
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
            }
        });
    for (int thread = 0; thread < kThreads; ++thread) {
        const CThreadFigures figures = PlayOnANewThread(effect);
        std::printf("%.1f %ld\n", figures.worstMicroseconds, figures.waits);
    }
    playing.store(false);
    if (dragger.joinable())
        dragger.join();
    effect->dispatcher(effect, Vst2::effMainsChanged, 0, 0, nullptr, 0.0f);
    effect->dispatcher(effect, Vst2::effClose, 0, 0, nullptr, 0.0f);
    std::fflush(stdout);
    dlclose(module);
    return 0;
}

// One fresh process's figures per thread; empty when it made no instance.
std::vector<CThreadFigures> RunFresh(const char* self, const std::string& module, bool drag, int cpu)
{
    const std::string command = std::string(self) + " --play '" + module + "' " + (drag ? "1" : "0") + " " +
                                std::to_string(cpu);
    std::vector<CThreadFigures> figures;
    FILE* pipe = popen(command.c_str(), "r");
    if (pipe == nullptr)
        return figures;
    CThreadFigures line;
    while (std::fscanf(pipe, "%lf %ld", &line.worstMicroseconds, &line.waits) == 2)
        figures.push_back(line);
    if (pclose(pipe) != 0 || figures.size() != kThreads)
        figures.clear();
    return figures;
}

struct CScenario {
    // Per thread: the worst block and the most waits of the runs.
    std::vector<CThreadFigures> threads = std::vector<CThreadFigures>(kThreads);
    bool measured = true;

    void Add(const std::vector<CThreadFigures>& run)
    {
        measured = measured && !run.empty();
        for (std::size_t i = 0; i < run.size(); ++i) {
            threads[i].worstMicroseconds = std::max(threads[i].worstMicroseconds, run[i].worstMicroseconds);
            threads[i].waits = std::max(threads[i].waits, run[i].waits);
        }
    }
    double Worst() const
    {
        double worst = 0.0;
        for (const CThreadFigures& thread : threads)
            worst = std::max(worst, thread.worstMicroseconds);
        return worst;
    }
    long Waits() const
    {
        long waits = 0;
        for (const CThreadFigures& thread : threads)
            waits += thread.waits;
        return waits;
    }
};

void PrintScenario(const char* name, const char* knob, const CScenario& scenario)
{
    std::printf("  %-22s %-8s", name, knob);
    if (!scenario.measured) {
        std::printf("  not measured (no instance made)\n");
        return;
    }
    for (const CThreadFigures& thread : scenario.threads)
        std::printf("  %8.1f us %4ld", thread.worstMicroseconds, thread.waits);
    std::printf("\n");
}

int Compare(const char* self)
{
    const CInstalledProduct product(ZORVIK_PRODUCT_MODULE, ZORVIK_EXAMPLE_PROJECT);
    // The children's logs and settings go into the run's own home.
    ::setenv("HOME", (product.folder / "home").c_str(), 1);
    ::setenv("XDG_CONFIG_HOME", (product.folder / "home" / ".config").c_str(), 1);
    const bool lspInstalled = ::access(kLspCompressor, R_OK) == 0;
    const int cpu = ChooseCpu();
    std::printf("QuilloryAudioThreads: %d threads in turn, %d blocks of %d samples each at %.0f Hz, paced; core %d; "
                "worst of %d fresh processes a module, interleaved\n",
                kThreads, kBlocksPerThread, kBlock, kSampleRate, cpu, kRuns);
    std::printf("  %-22s %-8s  %-16s %-16s %-16s\n", "", "knob", "thread 1: worst, waits", "thread 2",
                "thread 3");
    for (const bool busy : {false, true}) {
        const pid_t loop = busy ? StartBusyLoop(cpu) : 0;
        CScenario ours[2], lsp[2];
        for (int run = 0; run < kRuns; ++run)
            for (const bool drag : {false, true}) {
                ours[drag].Add(RunFresh(self, product.module.string(), drag, cpu));
                if (lspInstalled)
                    lsp[drag].Add(RunFresh(self, kLspCompressor, drag, cpu));
            }
        BusyCore::StopBusyLoop(loop);
        const char* mode = busy ? "busy" : "quiet";
        std::printf(" %s:\n", mode);
        for (const bool drag : {false, true}) {
            PrintScenario("Quillory (Gain)", drag ? "dragged" : "still", ours[drag]);
            if (lspInstalled)
                PrintScenario("LSP Compressor Stereo", drag ? "dragged" : "still", lsp[drag]);
        }
        if (!ours[0].measured || !ours[1].measured) {
            std::printf("QuilloryAudioThreadsWaits %s: not measured (the product made no instance)\n", mode);
            continue;
        }
        std::printf("QuilloryAudioThreadsWaits %s: %ld (goal: at most 0; sleeps inside the blocks of a first, second "
                    "and third audio thread, knob still and dragged)\n",
                    mode, ours[0].Waits() + ours[1].Waits());
        if (!lspInstalled || !lsp[0].measured || !lsp[1].measured) {
            std::printf("QuilloryAudioThreadsWorstBlock %s against LSP: not measured (LSP Compressor Stereo %s)\n",
                        mode, lspInstalled ? "made no instance" : "is not installed");
            continue;
        }
        const double ratio = std::max(ours[0].Worst(), ours[1].Worst()) / std::max(lsp[0].Worst(), lsp[1].Worst());
        std::printf("QuilloryAudioThreadsWorstBlock %s against LSP: %.2f (goal: at most %.0f; the worst block of any "
                    "thread, knob still or dragged, %.1f us against %.1f us)\n",
                    mode, ratio, kWorstBlockGoal, std::max(ours[0].Worst(), ours[1].Worst()),
                    std::max(lsp[0].Worst(), lsp[1].Worst()));
    }
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc == 5 && std::strcmp(argv[1], "--play") == 0)
        return Play(argv[2], std::strcmp(argv[3], "1") == 0, std::atoi(argv[4]));
    return Compare(argv[0]);
}
