// A stereo biquad run by the scripted filter's AngelScript implementation, as a "processBlock"
// script and as a "processSample" script, against the same loop in C++, for blocks of 64 and
// 512 samples. Goals: processBlock at most 30x the C++ loop; processSample at most 1.7x
// processBlock (its cost per call is the floor). The script calls run on the benchmark's thread
// (the filter's worker runs them the same way); the program also prints the heap allocations
// made by steady block processing.

#include "AllocationCounter.h"
#include "RatioReporter.h"

#include "Platform/System/UserFolders.h"
#include "PluginsFilters/CQuilloryASImpl.h"
#include "Zorvik/Audio/DSP/CAudioStream.h"
#include "Zorvik/Audio/DSP/CAudioStreams.h"
#include "Zorvik/CoreUtilities/CMemMessageLog.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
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
    }
    std::vector<std::vector<float>> samples;
    CAudioStream* records;
    CAudioStreams streams;
};

// A loaded script implementation set up for stereo blocks of n samples.
struct CLoadedBenchScript {
    CLoadedBenchScript(const char* name, const char* text, int n) : script(data)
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
    CQuilloryFilter::CASImpl script;
    bool loaded = false;
};

long long g_blockAllocations = -1;

void ScriptProcessBlock(benchmark::State& state)
{
    const int n = static_cast<int>(state.range(0));
    CLoadedBenchScript loaded("block.cxx", kBlockBiquad, n);
    CScriptBenchBlock block(n);
    Zorvik::Audio::DSP::FilterProcessData data;
    data.inputs = &block.streams;
    data.outputs = &block.streams;
    data.samplesCount = n;
    if (!loaded.loaded || !loaded.script.HasProcessBlock())
    {
        state.SkipWithError("the block script did not load");
        return;
    }
    loaded.script.ProcessBlock(data);
    Zorvik::Tests::AllocationCounter counter;
    for (auto _ : state)
        loaded.script.ProcessBlock(data);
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
    for (auto _ : state)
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
    }
}

void NativeBiquad(benchmark::State& state)
{
    const int n = static_cast<int>(state.range(0));
    CScriptBenchBlock block(n);
    double z1[kScriptBenchChannels] = {};
    double z2[kScriptBenchChannels] = {};
    for (auto _ : state)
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
}

} // namespace

BENCHMARK(ScriptProcessBlock)->Arg(64)->Arg(512);
BENCHMARK(ScriptProcessSample)->Arg(64)->Arg(512);
BENCHMARK(NativeBiquad)->Arg(64)->Arg(512);

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    BenchFolder();
    ZorvikBench::CRatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    for (const char* size : {"64", "512"})
    {
        const std::string s(size);
        reporter.PrintRatio(("Script processBlock biquad " + s + " stereo / C++").c_str(), "ScriptProcessBlock/" + s,
                            "NativeBiquad/" + s, 30.0);
        reporter.PrintRatio(("Script processSample biquad " + s + " stereo / processBlock").c_str(),
                            "ScriptProcessSample/" + s, "ScriptProcessBlock/" + s, 1.7);
    }
    std::printf("Heap allocations in steady processBlock calls: %lld\n", g_blockAllocations);
    return 0;
}
