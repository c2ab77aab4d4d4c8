// The block work of the audio thread: the stream functions against plain loops over the same
// buffers (goal: at most 1.2x; 1.5x at 64 samples, where the per-call cost weighs most, held in
// instructions by `make bench-count`), and a block through the base filter with a pass-through
// hook against a plain copy (framework overhead per block; goal: at most 1.5x at 512 samples, and
// at 64 in instructions);
// the peak meter's time per block.
// The program ends with one ratio line per comparison: the median of interleaved repetitions
// in processor time.

#include "AllocationCounter.h"
#include "RatioReporter.h"

#include "Zorvik/Audio/DSP/CAudioStreams.h"
#include "Zorvik/Audio/DSP/CBaseCoreDSPFilter.h"
#include "Zorvik/Audio/DSP/CEmptyStream.h"
#include "Zorvik/Audio/DSP/CProcessInfo.h"
#include "Zorvik/Audio/DSP/Filters/CPeakMeter.h"
#include "Zorvik/Audio/DSP/StreamFunctions.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

namespace {

using namespace Zorvik::Audio::DSP;

constexpr int kBenchChannels = 2;

// Stereo buffers with their stream records and channel lists.
struct CStereoBlock {
    explicit CStereoBlock(int n, float value)
        : samples(kBenchChannels, std::vector<float>(n, value)), records(new CAudioStream[kBenchChannels]),
          streams(kBenchChannels, records, true)
    {
        for (int c = 0; c < kBenchChannels; ++c) {
            records[c].SetBuffer(samples[c].data());
            records[c].SetSize(n);
        }
    }

    std::vector<std::vector<float>> samples;
    CAudioStream* records;
    CAudioStreams streams;
};

// The name a block length's run is counted under.
std::string CountedName(const char* benchmark, const benchmark::State& state)
{
    return std::string(benchmark) + "/" + std::to_string(state.range(0));
}

// Runs body(from, to, n) on two stereo blocks of the benchmark's length.
template <class TBody>
void RunOnStereoBlocks(benchmark::State& state, const char* name, float fromValue, TBody body)
{
    const int n = static_cast<int>(state.range(0));
    CStereoBlock from(n, fromValue);
    CStereoBlock to(n, 0.0f);
    ZorvikBench::RunMeasuredLoop(state, CountedName(name, state), [&] {
        body(from, to, n);
        benchmark::ClobberMemory();
    });
}

// The plain loop: op(destination sample, source sample) over every channel.
template <class TOp>
void PlainLoopOverChannels(CStereoBlock& from, CStereoBlock& to, int n, TOp op)
{
    for (int c = 0; c < kBenchChannels; ++c) {
        const float* src = from.samples[c].data();
        float* dst = to.samples[c].data();
        for (int k = 0; k < n; ++k)
            op(dst[k], src[k]);
    }
}

void CopyThroughStreams(benchmark::State& state)
{
    RunOnStereoBlocks(state, "CopyThroughStreams", 0.5f, [](CStereoBlock& from, CStereoBlock& to, int n) {
        CopyStreams(from.streams, to.streams, n);
    });
}

void CopyPlainLoop(benchmark::State& state)
{
    RunOnStereoBlocks(state, "CopyPlainLoop", 0.5f, [](CStereoBlock& from, CStereoBlock& to, int n) {
        PlainLoopOverChannels(from, to, n, [](float& d, float s) { d = s; });
    });
}

void MixThroughStreams(benchmark::State& state)
{
    RunOnStereoBlocks(state, "MixThroughStreams", 1e-6f, [](CStereoBlock& from, CStereoBlock& to, int n) {
        MixStreamsDuplicatingLast(from.streams, to.streams, n);
    });
}

void MixPlainLoop(benchmark::State& state)
{
    RunOnStereoBlocks(state, "MixPlainLoop", 1e-6f, [](CStereoBlock& from, CStereoBlock& to, int n) {
        PlainLoopOverChannels(from, to, n, [](float& d, float s) { d += s; });
    });
}

// A fade that goes back and forth, so the gain never sticks at an end.
void CrossfadeThroughStreams(benchmark::State& state)
{
    const int n = static_cast<int>(state.range(0));
    CStereoBlock from(n, 0.25f);
    CStereoBlock to(n, 0.75f);
    CStereoBlock out(n, 0.0f);
    float gain = 0.0f;
    float increment = 1.0f / 4096;
    ZorvikBench::RunMeasuredLoop(state, CountedName("CrossfadeThroughStreams", state), [&] {
        if (!CrossfadeStreams(from.streams, to.streams, out.streams, n, gain, increment, -1))
            increment = -increment;
        benchmark::ClobberMemory();
    });
}

void CrossfadePlainLoop(benchmark::State& state)
{
    const int n = static_cast<int>(state.range(0));
    CStereoBlock from(n, 0.25f);
    CStereoBlock to(n, 0.75f);
    CStereoBlock out(n, 0.0f);
    float gain = 0.0f;
    float increment = 1.0f / 4096;
    ZorvikBench::RunMeasuredLoop(state, CountedName("CrossfadePlainLoop", state), [&] {
        float g = gain;
        for (int c = 0; c < kBenchChannels; ++c) {
            const float* f = from.samples[c].data();
            const float* t = to.samples[c].data();
            float* o = out.samples[c].data();
            g = gain;
            for (int k = 0; k < n; ++k) {
                const float v = f[k] + g * (t[k] - f[k]);
                o[k] = (std::bit_cast<std::uint32_t>(v) & 0x7F800000u) == 0 ? 0.0f : v;
                g = std::clamp(g + increment, 0.0f, 1.0f);
            }
        }
        gain = g;
        if (gain <= 0.0f || gain >= 1.0f)
            increment = -increment;
        benchmark::ClobberMemory();
    });
}

// The least a filter can be: its hook copies the inputs to the outputs.
class CPassThroughFilter : public CBaseCoreDSPFilter {
public:
    CPassThroughFilter() : m_processInfo(kBenchChannels, kBenchChannels) {}
    IFilter* Clone() const override { return new CPassThroughFilter(*this); }
    const IConstFilterProductInfo* GetProductInfo() const override { return &m_product; }
    const IProcessInfo* GetProcessInfo() const override { return &m_processInfo; }

protected:
    void OnProcess(const FilterProcessData& data) override
    {
        CopyStreams(*data.inputs, *data.outputs, data.samplesCount);
    }

private:
    CProcessInfo m_processInfo;
    CFilterProductInfo m_product{"", "Pass", "", "", "", 0};
};

void FilterBlock(benchmark::State& state)
{
    const int n = static_cast<int>(state.range(0));
    CPassThroughFilter filter;
    filter.Setup(48000, FilterSetupData());
    CStereoBlock in(n, 0.5f);
    CStereoBlock out(n, 0.0f);
    FilterProcessData data;
    data.inputs = &in.streams;
    data.outputs = &out.streams;
    data.samplesCount = n;
    // Named before the counting starts: the name is no allocation of the block's.
    const std::string countedName = CountedName("FilterBlock", state);
    Zorvik::Tests::AllocationCounter allocations;
    ZorvikBench::RunMeasuredLoop(state, countedName, [&] {
        filter.Process(data);
        benchmark::ClobberMemory();
    });
    state.counters["allocations"] = static_cast<double>(allocations.GetCount());
}

// The stereo peak meter (each scripted filter runs two per block) on a 1 kHz tone at 48 kHz.
// Its envelope keeps its branches: computing every case and selecting one (no branch per
// sample) measured 1.5x slower, its chain of dependent operations being longer.
void PeakMeterBlock(benchmark::State& state)
{
    const int n = static_cast<int>(state.range(0));
    Filters::PeakMeterOptions options;
    Filters::CPeakMeter meter(options);
    meter.Setup(48000, FilterSetupData());
    CStereoBlock in(n, 0.0f);
    for (int c = 0; c < kBenchChannels; ++c)
        for (int k = 0; k < n; ++k)
            in.samples[c][k] = static_cast<float>(0.5 * std::sin(2.0 * 3.141592653589793 * 1000.0 * k / 48000.0));
    CEmptyStreams outputs(0, 0);
    FilterProcessData data;
    data.inputs = &in.streams;
    data.outputs = &outputs;
    data.samplesCount = n;
    for (auto _ : state) {
        meter.Process(data);
        benchmark::ClobberMemory();
    }
}

void PlainBlockCopy(benchmark::State& state)
{
    CopyPlainLoop(state);
}

} // namespace

// Interleaved repetitions of processor time, their medians compared: a busy machine moves single
// runs of a few nanoseconds by more than the goals allow.
constexpr int kRepetitions = 9;
constexpr double kRepetitionSeconds = 0.1;

BENCHMARK(CopyThroughStreams)->Arg(64)->Arg(512)->Repetitions(kRepetitions)->MinTime(kRepetitionSeconds);
BENCHMARK(CopyPlainLoop)->Arg(64)->Arg(512)->Repetitions(kRepetitions)->MinTime(kRepetitionSeconds);
BENCHMARK(MixThroughStreams)->Arg(64)->Arg(512)->Repetitions(kRepetitions)->MinTime(kRepetitionSeconds);
BENCHMARK(MixPlainLoop)->Arg(64)->Arg(512)->Repetitions(kRepetitions)->MinTime(kRepetitionSeconds);
BENCHMARK(CrossfadeThroughStreams)->Arg(64)->Arg(512)->Repetitions(kRepetitions)->MinTime(kRepetitionSeconds);
BENCHMARK(CrossfadePlainLoop)->Arg(64)->Arg(512)->Repetitions(kRepetitions)->MinTime(kRepetitionSeconds);
BENCHMARK(FilterBlock)->Arg(64)->Arg(512)->Repetitions(kRepetitions)->MinTime(kRepetitionSeconds);
BENCHMARK(PlainBlockCopy)->Arg(64)->Arg(512)->Repetitions(kRepetitions)->MinTime(kRepetitionSeconds);
BENCHMARK(PeakMeterBlock)->Arg(64)->Arg(512)->Repetitions(kRepetitions)->MinTime(kRepetitionSeconds);

int main(int argc, char** argv)
{
    const ZorvikBench::SRunOptions options{.processorTime = true, .randomInterleaving = true};
    return ZorvikBench::RunBenchmarks(argc, argv, options, [&](const auto& reporter) {
        const auto name = [](const char* benchmark, const std::string& size) {
            return std::string(benchmark) + "/" + size + "/min_time:0.100/repeats:9";
        };
        // At 64 samples a block takes tens of nanoseconds: its goals are held in instructions.
        const auto print = [&](const std::string& label, const std::string& measured, const std::string& reference,
                               const std::string& size) {
            if (size == "64")
                reporter.PrintMedianRatioWithoutGoal(label.c_str(), measured, reference,
                                                     ZorvikBench::kGoalCountedInInstructions);
            else
                reporter.PrintMedianRatio(label.c_str(), measured, reference, 1.2);
        };
        for (const char* size : {"64", "512"}) {
            const std::string s(size);
            print("CopyStreams " + s + " stereo / plain loop", name("CopyThroughStreams", s), name("CopyPlainLoop", s), s);
            print("MixStreamsDuplicatingLast " + s + " stereo / plain loop", name("MixThroughStreams", s),
                  name("MixPlainLoop", s), s);
            print("CrossfadeStreams " + s + " stereo / plain loop", name("CrossfadeThroughStreams", s),
                  name("CrossfadePlainLoop", s), s);
        }
        reporter.PrintMedianRatioWithoutGoal("Base filter block 64 stereo / plain copy", name("FilterBlock", "64"),
                                             name("PlainBlockCopy", "64"), ZorvikBench::kGoalCountedInInstructions);
        reporter.PrintMedianRatio("Base filter block 512 stereo / plain copy", name("FilterBlock", "512"),
                                  name("PlainBlockCopy", "512"), 1.5);
    });
}
