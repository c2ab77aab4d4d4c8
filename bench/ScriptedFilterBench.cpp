// A stereo biquad run by the scripted filter's AngelScript implementation, as a "processBlock"
// script and as a "processSample" script, against the same loop in C++, for blocks of 64 and
// 512 samples. Goals: processBlock at most 30x the C++ loop; processSample at most 1.7x
// processBlock (its cost per call is the floor; held in instructions by `make bench-count`). The script calls run on the benchmark's thread
// (the filter's worker runs them the same way); the program also prints the heap allocations
// made by steady block processing, and the audio road at 64-sample blocks paced as a host paces
// them (AudioRoadScriptCPU64, AudioRoadBiquadTail64; AudioRoadNativeCPU64 for the same biquad
// as a native module). The example project's Gain script on 64-sample stereo blocks against the
// same gain and peak in C++, in processor time, the median of interleaved repetitions (no goal:
// the interpreter's floor; `make bench-count` holds the example against a real plug-in's block).
// PrintingScriptWorstBlock64: the worst block of a script that prints in every block against a
// silent one's, while another process holds the plug-in's log locked.

#include "AllocationCounter.h"
#include "LogLockHolder.h"
#include "RatioReporter.h"

#include "Platform/System/UserFolders.h"
#include "PluginsFilters/CQuilloryASImpl.h"
#include "PluginsFilters/CQuilloryFilter.h"
#include "PluginsFilters/QuilloryFolders.h"
#include "Zorvik/AngelScriptEngine/CASEngine.h"
#include "Zorvik/Audio/DSP/CAudioStream.h"
#include "Zorvik/Audio/DSP/CAudioStreams.h"
#include "Zorvik/CoreUtilities/CMemMessageLog.h"

#include <benchmark/benchmark.h>

#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace {

using namespace PluginsFilters;
using Zorvik::Audio::DSP::CAudioStream;
using Zorvik::Audio::DSP::CAudioStreams;

constexpr int kScriptBenchChannels = 2;
constexpr double kB0 = 0.2, kB1 = 0.4, kB2 = 0.2, kA1 = -0.3, kA2 = 0.1;

const char kBlockBiquad[] = R"(
const double b0 = 0.2, b1 = 0.4, b2 = 0.2, a1 = -0.3, a2 = 0.1;
array<double> z1(2), z2(2);
void processBlock(BlockData& data) {
  const uint n = data.samplesToProcess;
  for (uint c = 0; c < 2; ++c) {
    array<double>@ s = data.samples[c];
    double s1 = z1[c], s2 = z2[c];
    for (uint i = 0; i < n; ++i) {
      const double x = s[i];
      const double y = b0 * x + s1;
      s1 = b1 * x - a1 * y + s2;
      s2 = b2 * x - a2 * y;
      s[i] = y;
    }
    z1[c] = s1; z2[c] = s2;
  }
}
)";

const char kSampleBiquad[] = R"(
const double b0 = 0.2, b1 = 0.4, b2 = 0.2, a1 = -0.3, a2 = 0.1;
double z10 = 0, z20 = 0, z11 = 0, z21 = 0;
void processSample(array<double>& io) {
  double x = io[0];
  double y = b0 * x + z10;
  z10 = b1 * x - a1 * y + z20;
  z20 = b2 * x - a2 * y;
  io[0] = y;
  x = io[1];
  y = b0 * x + z11;
  z11 = b1 * x - a1 * y + z21;
  z21 = b2 * x - a2 * y;
  io[1] = y;
}
)";

// A folder for the scripts and the user folders, removed at exit.
struct CScriptBenchFolder {
    CScriptBenchFolder()
    {
        std::string pattern = (std::filesystem::temp_directory_path() / "zorvik-bench-XXXXXX").string();
        if (::mkdtemp(pattern.data()) != nullptr)
            path = pattern;
        Platform::RedirectUserFolders(path.c_str());
    }
    ~CScriptBenchFolder()
    {
        Platform::RedirectUserFolders(nullptr);
        std::error_code ignored;
        std::filesystem::remove_all(path, ignored);
    }
    std::string Write(const char* name, const char* text) const
    {
        const std::string file = (std::filesystem::path(path) / name).string();
        std::ofstream(file) << text;
        return file;
    }
    std::string path;
};

CScriptBenchFolder& BenchFolder()
{
    static CScriptBenchFolder folder;
    return folder;
}

struct CScriptBenchBlock {
    explicit CScriptBenchBlock(int n)
        : samples(kScriptBenchChannels, std::vector<float>(static_cast<std::size_t>(n), 0.25f)),
          records(new CAudioStream[kScriptBenchChannels]),
          streams(kScriptBenchChannels, records, true)
    {
        for (int c = 0; c < kScriptBenchChannels; ++c)
        {
            records[c].SetBuffer(samples[static_cast<std::size_t>(c)].data());
            records[c].SetSize(n);
        }
        inPlace.inputs = &streams;
        inPlace.outputs = &streams;
        inPlace.samplesCount = n;
    }
    std::vector<std::vector<float>> samples;
    CAudioStream* records;
    CAudioStreams streams;
    // The whole block, processed in place.
    Zorvik::Audio::DSP::FilterProcessData inPlace;
};

// A loaded script implementation set up for stereo blocks of n samples.
struct CLoadedBenchScript {
    CLoadedBenchScript(const char* name, const char* text, int n) : script(data, engine)
    {
        data.audioInputsCount = kScriptBenchChannels;
        data.audioOutputsCount = kScriptBenchChannels;
        data.maxBlockSize = n;
        data.sampleBufferLength = n;
        data.sampleRate = 48000.0;
        loaded = script.Load(BenchFolder().Write(name, text).c_str(), &log);
    }
    Zorvik::CoreUtilities::CMemMessageLog log;
    ScriptData data;
    Zorvik::AngelScriptEngine::CASEngine engine;
    CQuilloryFilter::CASImpl script;
    bool loaded = false;
};

// The scripts' biquad in C++, its state kept from one block to the next.
struct CNativeBiquad {
    void Run(CScriptBenchBlock& block, int n)
    {
        for (int c = 0; c < kScriptBenchChannels; ++c)
        {
            float* s = block.samples[static_cast<std::size_t>(c)].data();
            double s1 = z1[c];
            double s2 = z2[c];
            for (int i = 0; i < n; ++i)
            {
                const double x = s[i];
                const double y = kB0 * x + s1;
                s1 = kB1 * x - kA1 * y + s2;
                s2 = kB2 * x - kA2 * y;
                s[i] = static_cast<float>(y);
            }
            z1[c] = s1;
            z2[c] = s2;
        }
        benchmark::ClobberMemory();
    }

    double z1[kScriptBenchChannels] = {};
    double z2[kScriptBenchChannels] = {};
};

long long g_blockAllocations = -1;

void ScriptProcessBlock(benchmark::State& state)
{
    const int n = static_cast<int>(state.range(0));
    CLoadedBenchScript loaded("block.cxx", kBlockBiquad, n);
    CScriptBenchBlock block(n);
    if (!loaded.loaded || !loaded.script.HasProcessBlock())
    {
        state.SkipWithError("the block script did not load");
        return;
    }
    loaded.script.ProcessBlock(block.inPlace);
    // Named before the counting starts: the name is no allocation of the block's.
    const std::string countedName = "ScriptProcessBlock/" + std::to_string(n);
    Zorvik::Tests::AllocationCounter counter;
    ZorvikBench::RunMeasuredLoop(state, countedName, [&] { loaded.script.ProcessBlock(block.inPlace); });
    counter.Stop();
    g_blockAllocations = counter.GetCount();
}

void ScriptProcessSample(benchmark::State& state)
{
    const int n = static_cast<int>(state.range(0));
    CLoadedBenchScript loaded("sample.cxx", kSampleBiquad, n);
    CScriptBenchBlock block(n);
    CQuilloryFilter::SampleFrame frame;
    frame.Resize(kScriptBenchChannels, kScriptBenchChannels);
    if (!loaded.loaded || !loaded.script.HasProcessSample())
    {
        state.SkipWithError("the sample script did not load");
        return;
    }
    ZorvikBench::RunMeasuredLoop(state, "ScriptProcessSample/" + std::to_string(n), [&]
    {
        for (int c = 0; c < kScriptBenchChannels; ++c)
        {
            frame.inputs[c] = block.samples[static_cast<std::size_t>(c)].data();
            frame.outputs[c] = block.samples[static_cast<std::size_t>(c)].data();
            frame.inputStrides[c] = frame.outputStrides[c] = 1;
            frame.inputOffsets[c] = frame.outputOffsets[c] = 0;
        }
        loaded.script.BeginSampleProcessing();
        for (int i = 0; i < n; ++i)
        {
            loaded.script.ProcessSample(frame);
            for (int c = 0; c < kScriptBenchChannels; ++c)
            {
                ++frame.inputOffsets[c];
                ++frame.outputOffsets[c];
            }
        }
    });
}

void NativeBiquad(benchmark::State& state)
{
    const int n = static_cast<int>(state.range(0));
    CScriptBenchBlock block(n);
    CNativeBiquad biquad;
    for (auto _ : state)
        biquad.Run(block, n);
}

// The example project's script as it is installed.
std::string ExampleGainScript()
{
    std::ifstream file(ZORVIK_EXAMPLE_GAIN_SCRIPT);
    return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

void ExampleGain(benchmark::State& state)
{
    CLoadedBenchScript loaded("gain.cxx", ExampleGainScript().c_str(), 64);
    CScriptBenchBlock block(64);
    if (!loaded.loaded || !loaded.script.HasProcessBlock())
    {
        state.SkipWithError("the example's script did not load");
        return;
    }
    for (auto _ : state)
        loaded.script.ProcessBlock(block.inPlace);
}

// What the example's processBlock does, in C++: the gain, and the peak it let through.
void PlainGain(benchmark::State& state)
{
    CScriptBenchBlock block(64);
    double gain = 1.0;
    double peak = 0.0;
    benchmark::DoNotOptimize(gain);
    for (auto _ : state)
    {
        for (std::vector<float>& channel : block.samples)
            for (float& sample : channel)
            {
                const double value = sample * gain;
                sample = static_cast<float>(value);
                peak = std::max(peak, std::fabs(value));
            }
        benchmark::DoNotOptimize(peak);
        benchmark::ClobberMemory();
    }
}

// The audio road as a host drives it: one block of 64 samples per block period at 48 kHz on
// this thread, the scripted filter running the block biquad (its worker, watchdog and output
// steps included), against the same script's processBlock called inline. Processor time of
// the whole process per audio second, and each block's time against the block period.
constexpr int kRoadFrames = 64;
constexpr double kRoadRate = 48000.0;
constexpr int kRoadBlocks = 750; // one second of audio
constexpr int kRoadOutputStep = 15; // the output data rate of 50 per second
const auto kRoadPeriod = std::chrono::nanoseconds(static_cast<long long>(1e9 * kRoadFrames / kRoadRate));

class CRoadFilter : public CQuilloryFilter {
public:
    CRoadFilter(const PlayerSettings& settings, const char* fileName)
        : CQuilloryFilter(settings, kScriptBenchChannels, kScriptBenchChannels),
          m_path(std::string("%FACTORY_SCRIPTS_PATH%/") + fileName)
    {
    }
    const char* GetRequestedScriptPath(const Zorvik::Audio::DSP::IConstFilterProperties&) const override
    {
        return m_path.c_str();
    }

private:
    std::string m_path;
};

double ProcessSeconds()
{
    timespec now{};
    ::clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + 1e-9 * static_cast<double>(now.tv_nsec);
}

// Runs one block per period; answers the process's processor seconds and adds each block's time.
template <class TBlock>
double RunPaced(TBlock&& block, std::vector<double>& blockSeconds)
{
    const double start = ProcessSeconds();
    auto next = std::chrono::steady_clock::now();
    for (int b = 0; b < kRoadBlocks; ++b)
    {
        std::this_thread::sleep_until(next);
        next += kRoadPeriod;
        const auto begin = std::chrono::steady_clock::now();
        block(b);
        blockSeconds.push_back(std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count());
    }
    return ProcessSeconds() - start;
}

// The scripted filter set up for the road with the script file of that name in the bench
// folder, and a block for it.
struct CRoad {
    explicit CRoad(const char* fileName) : filter(Settings(fileName), fileName), in(kRoadFrames), out(kRoadFrames)
    {
        Zorvik::Audio::DSP::FilterSetupData setup;
        setup.maxBlockSize = kRoadFrames;
        setup.inputsCount = kScriptBenchChannels;
        setup.outputsCount = kScriptBenchChannels;
        filter.Setup(kRoadRate, setup);
        process.inputs = &in.streams;
        process.outputs = &out.streams;
        process.samplesCount = kRoadFrames;
    }
    static PlayerSettings Settings(const char* fileName)
    {
        PlayerSettings settings;
        settings.scriptsFolder = BenchFolder().path.c_str();
        settings.scriptFileName = fileName;
        return settings;
    }
    // The script loads while blocks pass through: true once it filters.
    bool WaitUntilFiltering()
    {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        do
            filter.Process(process);
        while (out.samples[0][0] == in.samples[0][0] && std::chrono::steady_clock::now() < deadline);
        return out.samples[0][0] != in.samples[0][0];
    }
    // One block as a host runs it, with the output-data step at its rate.
    void RunBlock(int b)
    {
        filter.Process(process);
        if (b % kRoadOutputStep == 0)
            filter.ComputeOutputData();
    }

    CRoadFilter filter;
    CScriptBenchBlock in;
    CScriptBenchBlock out;
    Zorvik::Audio::DSP::FilterProcessData process;
};

// The road against a reference run on this thread, one paced second each, in repetitions side
// by side (cross-thread wake-ups follow the scheduler): answers the median ratio of their
// processor times and adds the road's block times to roadBlocks.
template <class TReference>
double MedianRoadRatio(CRoad& road, TReference&& reference, std::vector<double>& roadBlocks)
{
    std::vector<double> ratios;
    std::vector<double> referenceBlocks;
    for (int repetition = 0; repetition < 5; ++repetition)
    {
        const double product = RunPaced([&](int b) { road.RunBlock(b); }, roadBlocks);
        const double other = RunPaced([&](int) { reference(); }, referenceBlocks);
        ratios.push_back(product / other);
    }
    std::sort(ratios.begin(), ratios.end());
    return ratios[ratios.size() / 2];
}

// The native module's road against the plain loop on the audio thread.
void PrintNativeAudioRoad()
{
    std::error_code error;
    std::filesystem::copy_file(ZORVIK_NATIVE_BIQUAD_MODULE, std::filesystem::path(BenchFolder().path) / "road-native.x64",
                               std::filesystem::copy_options::overwrite_existing, error);
    CRoad road("road-native.x64");
    if (error || !road.WaitUntilFiltering())
    {
        std::printf("AudioRoadNativeCPU64: not measured, the native module did not run\n");
        return;
    }
    CScriptBenchBlock plainBlock(kRoadFrames);
    CNativeBiquad plain;
    std::vector<double> roadBlocks;
    const double ratio = MedianRoadRatio(road, [&] { plain.Run(plainBlock, kRoadFrames); }, roadBlocks);
    std::printf("AudioRoadNativeCPU64: %.2f (goal: at most 4)\n", ratio);
}

void PrintAudioRoad()
{
    BenchFolder().Write("road.cxx", kBlockBiquad);
    CRoad road("road.cxx");
    const bool filtering = road.WaitUntilFiltering();

    CLoadedBenchScript inline_("road-inline.cxx", kBlockBiquad, kRoadFrames);
    CScriptBenchBlock inlineBlock(kRoadFrames);
    if (!filtering || !inline_.loaded)
    {
        std::printf("AudioRoadScriptCPU64: not measured, the script did not run\n");
        return;
    }

    std::vector<double> filterBlocks;
    const double ratio = MedianRoadRatio(road, [&] { inline_.script.ProcessBlock(inlineBlock.inPlace); }, filterBlocks);
    std::sort(filterBlocks.begin(), filterBlocks.end());
    const double tail = filterBlocks[static_cast<std::size_t>(0.999 * static_cast<double>(filterBlocks.size() - 1))];
    std::printf("AudioRoadScriptCPU64: %.2f (goal: at most 1.5)\n", ratio);
    std::printf("AudioRoadBiquadTail64: %.2f (goal: at most 0.25)\n",
                tail / std::chrono::duration<double>(kRoadPeriod).count());
}

// The block biquad printing a line in every block against the same script silent, on the paced
// road, while another process holds the plug-in's log locked: the worst block of a paced second,
// the median of interleaved repetitions. A message only changes hands in the block; the log's
// own thread writes it, and waits for the lock, so the goal is near the silent script's worst
// block (the worst of a second's blocks moves with a busy machine's scheduling; a block that
// waited for the lock would take the other process's whole hold, seconds).
void PrintPrintingRoad()
{
    std::string printing(kBlockBiquad);
    printing.insert(printing.find("const uint n"), "print(\"block\");\n  ");
    BenchFolder().Write("road-printing.cxx", printing.c_str());
    BenchFolder().Write("road-silent.cxx", kBlockBiquad);
    Zorvik::Tests::CLogLockHolder holder(GetPluginLogPath("", "").GetString());
    CRoad printingRoad("road-printing.cxx");
    CRoad silentRoad("road-silent.cxx");
    if (!holder.Locked() || !printingRoad.WaitUntilFiltering() || !silentRoad.WaitUntilFiltering())
    {
        std::printf("PrintingScriptWorstBlock64: not measured, the scripts did not run or the log was not locked\n");
        return;
    }
    std::vector<double> ratios;
    for (int repetition = 0; repetition < 5; ++repetition)
    {
        std::vector<double> printed;
        std::vector<double> silent;
        RunPaced([&](int b) { printingRoad.RunBlock(b); }, printed);
        RunPaced([&](int b) { silentRoad.RunBlock(b); }, silent);
        ratios.push_back(*std::max_element(printed.begin(), printed.end()) /
                         *std::max_element(silent.begin(), silent.end()));
    }
    std::sort(ratios.begin(), ratios.end());
    std::printf("PrintingScriptWorstBlock64: %.2f (goal: at most 3)\n",
                ratios[ratios.size() / 2]);
}

} // namespace

BENCHMARK(ScriptProcessBlock)->Arg(64)->Arg(512);
BENCHMARK(ScriptProcessSample)->Arg(64)->Arg(512);
BENCHMARK(NativeBiquad)->Arg(64)->Arg(512);
BENCHMARK(ExampleGain)->Repetitions(9)->MinTime(0.1);
BENCHMARK(PlainGain)->Repetitions(9)->MinTime(0.1);

int main(int argc, char** argv)
{
    BenchFolder();
    // Processor time: every measured call runs on this thread, and the machine may be busy.
    const ZorvikBench::SRunOptions options{.processorTime = true, .randomInterleaving = true};
    return ZorvikBench::RunBenchmarks(argc, argv, options, [&](const auto& reporter) {
        reporter.PrintMedianRatio("Example Gain 64 stereo / plain loop", "ExampleGain/min_time:0.100/repeats:9",
                                  "PlainGain/min_time:0.100/repeats:9", 0.0);
        for (const char* size : {"64", "512"}) {
            const std::string s(size);
            reporter.PrintRatio(("Script processBlock biquad " + s + " stereo / C++").c_str(),
                                "ScriptProcessBlock/" + s, "NativeBiquad/" + s, 30.0);
            reporter.PrintRatioWithoutGoal(("Script processSample biquad " + s + " stereo / processBlock").c_str(),
                                           "ScriptProcessSample/" + s, "ScriptProcessBlock/" + s,
                                           ZorvikBench::kGoalCountedInInstructions);
        }
        std::printf("Heap allocations in steady processBlock calls: %lld\n", g_blockAllocations);
        PrintAudioRoad();
        PrintNativeAudioRoad();
        PrintPrintingRoad();
    });
}
