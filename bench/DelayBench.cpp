// The multi-channel delay on a plug-in's block: two channels of 512 samples delayed by 100,
// against a plain copy of the same buffers; and a bypassed hosted processor's latency lines,
// two channels of 512 samples delayed by 256, against two memcpy. The program ends with both
// ratios, medians of interleaved repetitions in processor time; their goals are counted in
// instructions by `make bench-count`.

#include "Zorvik/Audio/DSP/CAudioStreams.h"
#include "Zorvik/Audio/DSP/CLatencyDelayLines.h"
#include "Zorvik/Audio/DSP/CMultiChannelDelay.h"

#include "RatioReporter.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstring>
#include <vector>

namespace {

using namespace Zorvik::Audio::DSP;

constexpr int kDelayBenchChannels = 2;
constexpr int kDelayBenchBlock = 512;

// Two input and two output channels over buffers of their own.
struct DelayBenchBlock {
    std::vector<float> samples = std::vector<float>(4 * kDelayBenchBlock, 0.25f);
    CAudioStream streams[4] = {
        CAudioStream(samples.data(), kDelayBenchBlock),
        CAudioStream(samples.data() + kDelayBenchBlock, kDelayBenchBlock),
        CAudioStream(samples.data() + 2 * kDelayBenchBlock, kDelayBenchBlock),
        CAudioStream(samples.data() + 3 * kDelayBenchBlock, kDelayBenchBlock),
    };
    CAudioStreams inputs{kDelayBenchChannels, streams};
    CAudioStreams outputs{kDelayBenchChannels, streams + kDelayBenchChannels};
};

void PlainCopy(benchmark::State& state)
{
    DelayBenchBlock block;
    ZorvikBench::RunMeasuredLoop(state, "PlainCopy", [&] {
        for (int channel = 0; channel < kDelayBenchChannels; ++channel)
            std::copy_n(block.samples.data() + channel * kDelayBenchBlock, kDelayBenchBlock,
                        block.samples.data() + (channel + kDelayBenchChannels) * kDelayBenchBlock);
        benchmark::ClobberMemory();
    });
}
// Interleaved repetitions of processor time, their medians compared.
BENCHMARK(PlainCopy)->Repetitions(9)->MinTime(0.1);

void MultiChannelDelay(benchmark::State& state)
{
    DelayBenchBlock block;
    CMultiChannelDelay delay;
    delay.Setup(100, kDelayBenchChannels);
    delay.SetDelay(100);
    ZorvikBench::RunMeasuredLoop(state, "MultiChannelDelay", [&] {
        delay.Process(&block.inputs, &block.outputs, kDelayBenchBlock);
        benchmark::ClobberMemory();
    });
}
BENCHMARK(MultiChannelDelay)->Repetitions(9)->MinTime(0.1);

void TwoMemcpy(benchmark::State& state)
{
    DelayBenchBlock block;
    float* samples = block.samples.data();
    ZorvikBench::RunMeasuredLoop(state, "TwoMemcpy", [&] {
        for (int channel = 0; channel < kDelayBenchChannels; ++channel)
            std::memcpy(samples + (channel + kDelayBenchChannels) * kDelayBenchBlock,
                        samples + channel * kDelayBenchBlock, kDelayBenchBlock * sizeof(float));
        benchmark::ClobberMemory();
    });
}
BENCHMARK(TwoMemcpy)->Repetitions(9)->MinTime(0.1);

void LatencyBypass(benchmark::State& state)
{
    DelayBenchBlock block;
    CLatencyDelayLines lines;
    lines.SetChannelsAndMaxDelay(256, kDelayBenchChannels);
    lines.SetDelay(256);
    ZorvikBench::RunMeasuredLoop(state, "LatencyBypass", [&] {
        lines.ProcessBypassed(&block.inputs, &block.outputs, kDelayBenchBlock);
        benchmark::ClobberMemory();
    });
}
BENCHMARK(LatencyBypass)->Repetitions(9)->MinTime(0.1);

} // namespace

int main(int argc, char** argv)
{
    const ZorvikBench::SRunOptions options{.processorTime = true, .randomInterleaving = true};
    return ZorvikBench::RunBenchmarks(argc, argv, options, [&](const auto& reporter) {
        // A block takes well under a microsecond, and the spread of repeated runs (1.75 to 2.2) is
        // larger than the effects: the goals are held in instructions.
        reporter.PrintMedianRatioWithoutGoal("CMultiChannelDelay::Process 2 x 512, delay 100 / plain copy",
                                             "MultiChannelDelay/min_time:0.100/repeats:9",
                                             "PlainCopy/min_time:0.100/repeats:9", ZorvikBench::kGoalCountedInInstructions);
        reporter.PrintMedianRatioWithoutGoal("CLatencyDelayLines::ProcessBypassed 2 x 512, delay 256 / two memcpy",
                                             "LatencyBypass/min_time:0.100/repeats:9",
                                             "TwoMemcpy/min_time:0.100/repeats:9", ZorvikBench::kGoalCountedInInstructions);
    });
}
