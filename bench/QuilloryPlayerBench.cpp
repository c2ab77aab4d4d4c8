// The product module as a host runs it. processReplacing of 64-sample stereo blocks through a
// script whose processBlock only marks one sample (the hand-over to the script's worker and back
// is the cost) against the bare semaphore round trip (goal: at most 2x); and the instantiation of the
// example project, from VSTPluginMain to the first block its script processed (goal: at most
// 50 ms); the wake-ups per second of an instance whose host does not process (goal: at most
// 25); the module's load against a module of the C++ run time only, and in fresh processes
// against third-party modules where they are installed, in wall time and without goals: the
// libraries the module loads (the script engine, the XML and graphics libraries) set its load,
// and the wall time of dlopen follows the machine's disk and load more than the module, so the
// load's goal (at most 30 million instructions) is counted by `make bench-count`.

#include "Median.h"
#include "RatioReporter.h"
#include "SemaphorePingPong.h"
#include "VSTPlugin/VstTestHost.h"

#include <benchmark/benchmark.h>

#include <dlfcn.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace {

namespace Vst2 = Platform::Vst2;
namespace fs = std::filesystem;
using ZorvikTest::CVstTestHost;
using ZorvikBench::Median;

constexpr int kPlayerBenchBlock = 64;

// Copies of the module, each with its data folder, removed at exit. The test host keeps the
// module's user folders out of the real home.
struct CPlayerBenchFolder {
    CPlayerBenchFolder()
    {
        std::string pattern = (fs::temp_directory_path() / "zorvik-bench-XXXXXX").string();
        if (::mkdtemp(pattern.data()) != nullptr)
            path = pattern;
    }
    ~CPlayerBenchFolder()
    {
        std::error_code ignored;
        fs::remove_all(path, ignored);
    }
    // The module as name.so with the example project; a script text replaces the example's.
    std::string Install(const char* name, const char* script = nullptr) const
    {
        const fs::path data = path / (std::string(name) + " data");
        fs::copy(ZORVIK_EXAMPLE_PROJECT, data, fs::copy_options::recursive);
        if (script != nullptr)
            std::ofstream(data / "Resources" / "dsp-scripts" / "default.cxx", std::ios::trunc) << script;
        const fs::path module = path / (std::string(name) + ".so");
        fs::copy_file(ZORVIK_PRODUCT_MODULE, module);
        return module.string();
    }
    fs::path path;
};

CPlayerBenchFolder& PlayerBenchFolder()
{
    static CPlayerBenchFolder folder;
    return folder;
}

struct CPlayerBenchBlock {
    CPlayerBenchBlock() : samples(4, std::vector<float>(kPlayerBenchBlock, 0.25f))
    {
        for (int c = 0; c < 2; ++c) {
            inputs[c] = samples[c].data();
            outputs[c] = samples[2 + c].data();
        }
    }
    std::vector<std::vector<float>> samples;
    float* inputs[2];
    float* outputs[2];
};

// Opens and resumes the instance at 44.1 kHz in 64-sample blocks.
void StartPlayer(CVstTestHost& host)
{
    host.Dispatch(Vst2::effOpen);
    host.Dispatch(Vst2::effSetSampleRate, 0, 0, nullptr, 44100.0f);
    host.Dispatch(Vst2::effSetBlockSize, 0, kPlayerBenchBlock);
    host.Dispatch(Vst2::effMainsChanged, 0, 1);
}

// Blocks on the calling thread until the first output's sample at index shows the script's
// work: while the script loads, blocks pass through.
bool ProcessUntilScriptRuns(Vst2::AEffect* effect, CPlayerBenchBlock& block, int index, float expected)
{
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    const float& sample = block.samples[2][static_cast<std::size_t>(index)];
    do
        effect->processReplacing(effect, block.inputs, block.outputs, kPlayerBenchBlock);
    while (std::fabs(sample - expected) > 1e-3f && std::chrono::steady_clock::now() < deadline);
    return std::fabs(sample - expected) <= 1e-3f;
}

void EmptyScriptProcessReplacing(benchmark::State& state)
{
    static const std::string module =
        PlayerBenchFolder().Install("Empty", "void processBlock(BlockData& data) { data.samples[0][0] = 0.5; }");
    CVstTestHost host;
    if (!host.Load(module.c_str()) || !host.Instantiate()) {
        state.SkipWithError("the product module made no plug-in");
        return;
    }
    StartPlayer(host);
    Vst2::AEffect* effect = host.GetEffect();
    CPlayerBenchBlock block;
    // The script marks its first sample, so the measured blocks are known to reach it.
    if (!ProcessUntilScriptRuns(effect, block, 0, 0.5f)) {
        state.SkipWithError("the script did not run");
        return;
    }
    for (auto _ : state) {
        effect->processReplacing(effect, block.inputs, block.outputs, kPlayerBenchBlock);
        benchmark::ClobberMemory();
    }
    host.Dispatch(Vst2::effMainsChanged, 0, 0);
}

// Each iteration makes an instance of the example project with its gain at +6 dB and processes
// blocks until the gain shows. The module stays loaded, so module start is not measured; the
// host around each instance is made and closed outside the measure.
void ExampleInstantiation(benchmark::State& state)
{
    static const std::string module = PlayerBenchFolder().Install("Example");
    void* loaded = dlopen(module.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (loaded == nullptr) {
        state.SkipWithError("the product module did not load");
        return;
    }
    CPlayerBenchBlock block;
    for (auto _ : state) {
        state.PauseTiming();
        auto host = std::make_unique<CVstTestHost>();
        host->Load(module.c_str());
        state.ResumeTiming();
        if (!host->Instantiate()) {
            state.SkipWithError("the product module made no plug-in");
            break;
        }
        Vst2::AEffect* effect = host->GetEffect();
        effect->setParameter(effect, 1, 0.625f);
        StartPlayer(*host);
        const bool ran = ProcessUntilScriptRuns(effect, block, kPlayerBenchBlock - 1, 0.25f * std::pow(10.0f, 0.3f));
        state.PauseTiming();
        host.reset();
        state.ResumeTiming();
        if (!ran) {
            state.SkipWithError("the example's gain did not show");
            break;
        }
    }
    dlclose(loaded);
}

BENCHMARK(ZorvikBench::SemaphorePingPong)->UseRealTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(EmptyScriptProcessReplacing)->UseRealTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(ExampleInstantiation)->UseRealTime()->Unit(benchmark::kMillisecond)->Iterations(20);

// Loading the product as a host does (dlopen, then VSTPluginMain) against loading a module that
// only links the C++ run time; each load from a copy of its own, so nothing is loaded already.
// The median of 5 of each, with the medians of the product's two steps.
void PrintModuleLoad()
{
    using Clock = std::chrono::steady_clock;
    std::vector<double> product;
    std::vector<double> opened;
    std::vector<double> instantiated;
    std::vector<double> runtimeOnly;
    for (int load = 0; load < 5; ++load)
    {
        const std::string module = PlayerBenchFolder().Install(("Load" + std::to_string(load)).c_str());
        CVstTestHost host;
        const auto begin = Clock::now();
        const bool loaded = host.Load(module.c_str());
        const auto loadEnd = Clock::now();
        const bool made = loaded && host.Instantiate();
        const auto end = Clock::now();
        opened.push_back(std::chrono::duration<double>(loadEnd - begin).count());
        instantiated.push_back(std::chrono::duration<double>(end - loadEnd).count());
        product.push_back(std::chrono::duration<double>(end - begin).count());
        host.Unload();
        if (!made)
            return;
        const fs::path plain = PlayerBenchFolder().path / ("Plain" + std::to_string(load) + ".so");
        fs::copy_file(ZORVIK_RUNTIME_ONLY_MODULE, plain);
        const auto plainBegin = Clock::now();
        void* handle = dlopen(plain.c_str(), RTLD_NOW | RTLD_LOCAL);
        runtimeOnly.push_back(std::chrono::duration<double>(Clock::now() - plainBegin).count());
        if (handle != nullptr)
            dlclose(handle);
    }
    for (std::vector<double>* times : {&product, &opened, &instantiated, &runtimeOnly})
        std::sort(times->begin(), times->end());
    std::printf("ModuleLoad: %.1f (wall time; the goal, at most 30 million instructions, is counted by make "
                "bench-count; %.1f ms (dlopen %.1f ms, VSTPluginMain %.1f ms) / %.2f ms)\n",
                product[2] / runtimeOnly[2], product[2] * 1000.0, opened[2] * 1000.0, instantiated[2] * 1000.0,
                runtimeOnly[2] * 1000.0);
}

// The load probe's time for the module in a fresh process (dlopen to resume), in seconds; a
// negative time when it made no plug-in.
double ProbeLoadSeconds(const std::string& module)
{
    const std::string command = std::string(ZORVIK_LOAD_PROBE) + " '" + module + "' 2>/dev/null";
    FILE* probe = ::popen(command.c_str(), "r");
    if (probe == nullptr)
        return -1.0;
    double seconds = -1.0;
    if (std::fscanf(probe, "%lf", &seconds) != 1)
        seconds = -1.0;
    return ::pclose(probe) == 0 ? seconds : -1.0;
}

// The product's load against third-party modules with editors, each in fresh processes, taken
// in turn (interleaved) 7 times: the medians' ratios. Skipped for a module not installed.
void PrintThirdPartyLoads()
{
    const struct {
        const char* name;
        const char* path;
    } others[] = {
        {"LSP Compressor Stereo", "/usr/lib/vst/lsp-plugins/compressor-stereo.so"},
        {"ZamComp", "/usr/lib/vst/ZamComp-vst.so"},
    };
    const std::string product = PlayerBenchFolder().Install("Fresh");
    std::vector<double> productTimes;
    std::vector<std::vector<double>> otherTimes(std::size(others));
    for (int round = 0; round < 7; ++round) {
        productTimes.push_back(ProbeLoadSeconds(product));
        for (std::size_t i = 0; i < std::size(others); ++i)
            if (fs::exists(others[i].path))
                otherTimes[i].push_back(ProbeLoadSeconds(others[i].path));
    }
    const double productMedian = Median(productTimes);
    for (std::size_t i = 0; i < std::size(others); ++i) {
        if (otherTimes[i].empty()) {
            std::printf("ModuleLoad product / %s: skipped, not installed\n", others[i].name);
            continue;
        }
        const double other = Median(otherTimes[i]);
        if (productMedian <= 0.0 || other <= 0.0) {
            std::printf("ModuleLoad product / %s: not measured, a probe made no plug-in\n", others[i].name);
            continue;
        }
        std::printf("ModuleLoad product / %s: %.2f (wall time, no goal: the load's goal is counted in instructions "
                    "by make bench-count; %.1f ms / %.1f ms, fresh processes)\n",
                    others[i].name, productMedian / other, productMedian * 1000.0, other * 1000.0);
    }
}

// Context switches of every thread of this process so far.
long long ProcessContextSwitches()
{
    long long total = 0;
    std::error_code error;
    for (const fs::directory_entry& task : fs::directory_iterator("/proc/self/task", error))
    {
        std::ifstream status(task.path() / "status");
        std::string line;
        while (std::getline(status, line))
            if (line.rfind("voluntary_ctxt_switches:", 0) == 0 || line.rfind("nonvoluntary_ctxt_switches:", 0) == 0)
                total += std::atoll(line.substr(line.find(':') + 1).c_str());
    }
    return total;
}

// One instance of the example project, resumed, whose host does not process: how often its
// threads wake per second.
void PrintIdleWakeUps()
{
    CVstTestHost host;
    if (!host.Load(PlayerBenchFolder().Install("Idle").c_str()) || !host.Instantiate())
        return;
    host.Dispatch(Vst2::effOpen);
    host.Dispatch(Vst2::effSetSampleRate, 0, 0, nullptr, 48000.0f);
    host.Dispatch(Vst2::effSetBlockSize, 0, kPlayerBenchBlock);
    host.Dispatch(Vst2::effMainsChanged, 0, 1);
    // The set-up's load and the watchdog's first idle seconds are over before counting.
    std::this_thread::sleep_for(std::chrono::seconds(2));
    const long long before = ProcessContextSwitches();
    constexpr int seconds = 3;
    std::this_thread::sleep_for(std::chrono::seconds(seconds));
    const long long wakeUps = ProcessContextSwitches() - before;
    std::printf("QuilloryPlayerIdleWakeUpsPerSecond: %.1f (goal: at most 25)\n", static_cast<double>(wakeUps) / seconds);
    host.Unload();
}

} // namespace

int main(int argc, char** argv)
{
    PlayerBenchFolder();
    return ZorvikBench::RunBenchmarks(argc, argv, {}, [&](const auto& reporter) {
        reporter.PrintRatio("QuilloryPlayerEmptyScript64 / semaphore round trip",
                            "EmptyScriptProcessReplacing/real_time", "ZorvikBench::SemaphorePingPong/real_time", 2);
        reporter.PrintMilliseconds("QuilloryPlayerExampleInstantiation", "ExampleInstantiation/iterations:20/real_time",
                                   50);
        PrintIdleWakeUps();
        PrintModuleLoad();
        PrintThirdPartyLoads();
    });
}
