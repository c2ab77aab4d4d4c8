// A hosted VST 2 plug-in's block through the processor, two channels of 512 samples, against
// the same plug-in's processReplacing called directly on the same buffers; and ZamComp's, where
// installed. The program ends with the ratios, medians of interleaved repetitions in processor
// time (goal: at most 1.3, for the test plug-in held in instructions by `make bench-count`). Then a slot record that names the plug-in
// already loaded, read again, against the plug-in reading the same state itself (the record must
// not load the module again; goal: at most 2.5 for the 4-parameter test plug-in, at most 1.5 for
// LSP's compressor, whose state is a chunk; ZamComp reported), and eight ZamComp slots restored
// from their records, where installed.
#include "Zorvik/Audio/DSP/CAudioStreams.h"
#include "Zorvik/Audio/VSTHost/CVSTPluginAdapter.h"
#include "Zorvik/Audio/VSTHost/CVSTPluginPropertyValue.h"
#include "Zorvik/Serialization/CMemDataObject.h"

#include "RatioReporter.h"

#include <benchmark/benchmark.h>

#include <unistd.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using namespace Zorvik::Audio;

constexpr int kVSTBenchBlock = 512;
const char* const kZamComp = "/usr/lib/vst/ZamComp-vst.so";
// A plug-in whose state is one chunk.
const char* const kLSPCompressor = "/usr/lib/vst/lsp-plugins/compressor-stereo.so";

// A loaded plug-in set up for the block, with two input and two output streams.
struct VSTBenchPlugin {
    explicit VSTBenchPlugin(const char* path)
        : plugin(static_cast<VSTHost::CVSTPluginAdapter*>(VSTHost::LoadVSTPlugin(path, 0)))
    {
        if (plugin != nullptr)
            plugin->GetAudioProcessor().Setup(48000.0, {false, kVSTBenchBlock, 2, -1, -1, -1});
        data.inputs = &inputs;
        data.outputs = &outputs;
        data.samplesCount = kVSTBenchBlock;
    }

    std::unique_ptr<VSTHost::CVSTPluginAdapter> plugin;
    std::vector<float> samples = std::vector<float>(4 * kVSTBenchBlock, 0.25f);
    DSP::CAudioStream streams[4] = {
        DSP::CAudioStream(samples.data(), kVSTBenchBlock),
        DSP::CAudioStream(samples.data() + kVSTBenchBlock, kVSTBenchBlock),
        DSP::CAudioStream(samples.data() + 2 * kVSTBenchBlock, kVSTBenchBlock),
        DSP::CAudioStream(samples.data() + 3 * kVSTBenchBlock, kVSTBenchBlock),
    };
    DSP::CAudioStreams inputs{2, streams};
    DSP::CAudioStreams outputs{2, streams + 2};
    Plugin::CAudioProcessData data;
};

void ThroughProcessor(benchmark::State& state, const char* path)
{
    VSTBenchPlugin bench(path);
    if (bench.plugin == nullptr) {
        state.SkipWithError("not installed");
        return;
    }
    ZorvikBench::RunMeasuredLoop(state, std::string("ThroughProcessor/") + path, [&] {
        bench.plugin->GetAudioProcessor().Process(bench.data);
        benchmark::ClobberMemory();
    });
}

void Direct(benchmark::State& state, const char* path)
{
    VSTBenchPlugin bench(path);
    if (bench.plugin == nullptr) {
        state.SkipWithError("not installed");
        return;
    }
    Platform::Vst2::AEffect* effect = bench.plugin->GetEffect();
    float* inputs[2] = {bench.samples.data(), bench.samples.data() + kVSTBenchBlock};
    float* outputs[2] = {bench.samples.data() + 2 * kVSTBenchBlock, bench.samples.data() + 3 * kVSTBenchBlock};
    ZorvikBench::RunMeasuredLoop(state, std::string("Direct/") + path, [&] {
        effect->processReplacing(effect, inputs, outputs, kVSTBenchBlock);
        benchmark::ClobberMemory();
    });
}

void SlotRecordRead(benchmark::State& state, const char* path)
{
    VSTHost::CVSTPluginPropertyValue slot;
    if (access(path, R_OK) != 0 || !slot.LoadPlugin(path, 0)) {
        state.SkipWithError("not installed");
        return;
    }
    Zorvik::Serialization::CMemDataObject record;
    slot.SerializeTo(record);
    for (auto _ : state)
        benchmark::DoNotOptimize(slot.DeSerializeFrom(record));
}

void PluginStateRead(benchmark::State& state, const char* path)
{
    VSTBenchPlugin bench(path);
    if (bench.plugin == nullptr) {
        state.SkipWithError("not installed");
        return;
    }
    Zorvik::Serialization::CMemDataObject record;
    bench.plugin->SerializeTo(record);
    for (auto _ : state)
        benchmark::DoNotOptimize(bench.plugin->DeSerializeFrom(record));
}

void RestoreEightSlots(benchmark::State& state)
{
    VSTHost::CVSTPluginPropertyValue loaded;
    if (access(kZamComp, R_OK) != 0 || !loaded.LoadPlugin(kZamComp, 0)) {
        state.SkipWithError("not installed");
        return;
    }
    Zorvik::Serialization::CMemDataObject record;
    loaded.SerializeTo(record);
    for (auto _ : state) {
        std::vector<std::unique_ptr<VSTHost::CVSTPluginPropertyValue>> slots;
        for (int i = 0; i < 8; ++i) {
            slots.push_back(std::make_unique<VSTHost::CVSTPluginPropertyValue>());
            benchmark::DoNotOptimize(slots.back()->DeSerializeFrom(record));
        }
    }
}

BENCHMARK_CAPTURE(SlotRecordRead, TestVst2, ZORVIK_TEST_VST2)->Repetitions(9)->MinTime(0.1);
BENCHMARK_CAPTURE(PluginStateRead, TestVst2, ZORVIK_TEST_VST2)->Repetitions(9)->MinTime(0.1);
BENCHMARK_CAPTURE(SlotRecordRead, ZamComp, kZamComp)->Repetitions(9)->MinTime(0.1);
BENCHMARK_CAPTURE(PluginStateRead, ZamComp, kZamComp)->Repetitions(9)->MinTime(0.1);
BENCHMARK_CAPTURE(SlotRecordRead, LSPCompressor, kLSPCompressor)->Repetitions(9)->MinTime(0.1);
BENCHMARK_CAPTURE(PluginStateRead, LSPCompressor, kLSPCompressor)->Repetitions(9)->MinTime(0.1);
BENCHMARK(RestoreEightSlots)->Iterations(3)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(ThroughProcessor, TestVst2, ZORVIK_TEST_VST2)->Repetitions(9)->MinTime(0.1);
BENCHMARK_CAPTURE(Direct, TestVst2, ZORVIK_TEST_VST2)->Repetitions(9)->MinTime(0.1);
BENCHMARK_CAPTURE(ThroughProcessor, ZamComp, kZamComp)->Repetitions(9)->MinTime(0.1);
BENCHMARK_CAPTURE(Direct, ZamComp, kZamComp)->Repetitions(9)->MinTime(0.1);

} // namespace

int main(int argc, char** argv)
{
    const ZorvikBench::SRunOptions options{.processorTime = true, .randomInterleaving = true};
    return ZorvikBench::RunBenchmarks(argc, argv, options, [&](const auto& reporter) {
        reporter.PrintMedianRatioWithoutGoal("CVSTAudioProcessor::Process 2 x 512 / processReplacing, test plug-in",
                                             "ThroughProcessor/TestVst2/min_time:0.100/repeats:9",
                                             "Direct/TestVst2/min_time:0.100/repeats:9",
                                             ZorvikBench::kGoalCountedInInstructions);
        if (access(kZamComp, R_OK) == 0)
            reporter.PrintMedianRatio("CVSTAudioProcessor::Process 2 x 512 / processReplacing, ZamComp",
                                      "ThroughProcessor/ZamComp/min_time:0.100/repeats:9",
                                      "Direct/ZamComp/min_time:0.100/repeats:9", 1.3);
        // The record's own keys cost as much as a plug-in's read of a handful of values: a
        // plug-in whose state is a few parameters has the wider goal, one with a chunk the
        // narrower, and ZamComp (eight parameters) is reported.
        const struct {
            const char* label;
            const char* name;
            double goal;
        } slots[] = {
            {"slot record naming the loaded plug-in / the plug-in's own state read, test plug-in", "TestVst2", 2.5},
            {"the same, ZamComp", "ZamComp", 0.0},
            {"the same, LSP Compressor Stereo", "LSPCompressor", 1.5},
        };
        for (const auto& slot : slots)
            reporter.PrintMedianRatio(slot.label,
                                      std::string("SlotRecordRead/") + slot.name + "/min_time:0.100/repeats:9",
                                      std::string("PluginStateRead/") + slot.name + "/min_time:0.100/repeats:9",
                                      slot.goal);
    });
}
