// One instance of the product as a host without its editor sees it: how long effClose takes when
// it comes 0 to 200 ms after effOpen, as a plug-in scanner closes (each close in a fresh process,
// where the editor's libraries were never started; goal: at most 5 ms at every gap), beside LSP's
// where it is installed; and how often the module's own threads wake a second with the editor
// closed, while the host idles and while it plays (goal: at most 1).
//
//     QuilloryInstanceBench --close-after MS MODULE   one close in this process, printed in ms

#include "VSTPlugin/VstTestHost.h"

#include <dlfcn.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <thread>
#include <vector>

namespace {

namespace Vst2 = Platform::Vst2;
namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

constexpr char kLspCompressor[] = "/usr/lib/vst/lsp-plugins/compressor-stereo.so";

// A copy of the module with the example project beside it, removed at exit.
struct CInstalledProduct {
    CInstalledProduct()
    {
        std::string pattern = (fs::temp_directory_path() / "zorvik-bench-XXXXXX").string();
        if (::mkdtemp(pattern.data()) == nullptr)
            return;
        folder = pattern;
        std::error_code error;
        fs::copy(ZORVIK_EXAMPLE_PROJECT, folder / "Instance data", fs::copy_options::recursive, error);
        module = folder / "Instance.so";
        fs::copy_file(ZORVIK_PRODUCT_MODULE, module, error);
    }
    ~CInstalledProduct()
    {
        std::error_code ignored;
        fs::remove_all(folder, ignored);
    }
    fs::path folder;
    fs::path module;
};

Vst2::VstIntPtr AnswerAsAHost(Vst2::AEffect*, Vst2::VstInt32 opcode, Vst2::VstInt32, Vst2::VstIntPtr, void*, float)
{
    return opcode == Vst2::audioMasterVersion ? 2400 : 0;
}

// The child's part: the module loaded, an instance opened, closed after the gap and unloaded.
int CloseAfter(int gapMilliseconds, const char* path)
{
    void* module = dlopen(path, RTLD_NOW | RTLD_LOCAL);
    auto* entry = module != nullptr ? reinterpret_cast<Vst2::AEffect* (*)(Vst2::audioMasterCallback)>(
                                          dlsym(module, "VSTPluginMain"))
                                    : nullptr;
    Vst2::AEffect* effect = entry != nullptr ? entry(&AnswerAsAHost) : nullptr;
    if (effect == nullptr)
        return 1;
    effect->dispatcher(effect, Vst2::effOpen, 0, 0, nullptr, 0.0f);
    std::this_thread::sleep_for(std::chrono::milliseconds(gapMilliseconds));
    const auto begin = Clock::now();
    effect->dispatcher(effect, Vst2::effClose, 0, 0, nullptr, 0.0f);
    const double closing = std::chrono::duration<double, std::milli>(Clock::now() - begin).count();
    dlclose(module);
    std::printf("%.3f\n", closing);
    return 0;
}

// effClose's time in a fresh process, in ms; negative when the module made no instance.
double MeasureCloseAfter(int gapMilliseconds, const std::string& module)
{
    static const std::string program = fs::read_symlink("/proc/self/exe").string();
    const std::string command =
        "'" + program + "' --close-after " + std::to_string(gapMilliseconds) + " '" + module + "' 2>/dev/null";
    FILE* child = ::popen(command.c_str(), "r");
    if (child == nullptr)
        return -1.0;
    double milliseconds = -1.0;
    if (std::fscanf(child, "%lf", &milliseconds) != 1)
        milliseconds = -1.0;
    return ::pclose(child) == 0 ? milliseconds : -1.0;
}

// The worst effClose of each gap, every 10 ms from 0 to 200, 3 closes a gap, the modules taken in
// turn; empty when a close failed.
std::map<int, double> MeasureWorstCloses(const std::string& module)
{
    std::map<int, double> worst;
    for (int round = 0; round < 3; ++round)
        for (int gap = 0; gap <= 200; gap += 10) {
            const double closing = MeasureCloseAfter(gap, module);
            if (closing < 0.0)
                return {};
            worst[gap] = std::max(worst[gap], closing);
        }
    return worst;
}

void PrintCloseAfterOpen(const CInstalledProduct& product)
{
    const std::map<int, double> closes = MeasureWorstCloses(product.module.string());
    if (closes.empty()) {
        std::printf("QuilloryCloseAfterOpen: not measured, the module made no instance\n");
        return;
    }
    const bool hasLsp = fs::exists(kLspCompressor);
    const std::map<int, double> lsp = hasLsp ? MeasureWorstCloses(kLspCompressor) : std::map<int, double>{};
    const auto worst = std::max_element(closes.begin(), closes.end(),
                                        [](const auto& a, const auto& b) { return a.second < b.second; });
    std::printf("QuilloryCloseAfterOpen: %.2f (goal: at most 5; the worst effClose in ms, at %d ms after effOpen, of "
                "3 fresh processes at each gap of 0 to 200 ms)\n",
                worst->second, worst->first);
    std::printf("    gap ms  product ms%s\n", lsp.empty() ? "" : "  LSP ms");
    for (const auto& [gap, closing] : closes) {
        if (lsp.empty())
            std::printf("    %6d  %10.3f\n", gap, closing);
        else
            std::printf("    %6d  %10.3f  %6.3f\n", gap, closing, lsp.at(gap));
    }
    if (!hasLsp)
        std::printf("  (LSP Compressor Stereo: skipped, not installed)\n");
    else if (lsp.empty())
        std::printf("  (LSP Compressor Stereo: not measured, it made no instance)\n");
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

int main(int argc, char** argv)
{
    if (argc == 4 && std::strcmp(argv[1], "--close-after") == 0)
        return CloseAfter(std::atoi(argv[2]), argv[3]);
    const CInstalledProduct product;
    PrintCloseAfterOpen(product);
    PrintClosedEditorWakeUps(product);
    return 0;
}
