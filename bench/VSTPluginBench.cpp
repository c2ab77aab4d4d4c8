// A block of the test product through the VST 2 module, as a host calls processReplacing,
// against the product's filter called directly on the same buffers (the wrapper's overhead
// per block; goal: at most 1.4x at 64 samples, held in instructions by `make bench-count`, 1.5x
// at 512). The filter gets what the module
// hands it for a host without time information: an empty list of received MIDI and a MIDI
// target, so both sides run the same filter work. Ends with one ratio line per block length:
// the median of repetitions run side by side in random order, as tens of nanoseconds follow
// whatever else the machine runs.

#include "RatioReporter.h"
#include "VSTPlugin/VstTestHost.h"
#include "VSTTestModule/TestGainFilter.h"

#include "Zorvik/Audio/DSP/CAudioStreams.h"
#include "ZorvikExt/VSTPlugin/CVSTMIDITarget.h"
#include "ZorvikExt/VSTPlugin/CVSTReceivedEvents.h"

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

namespace {

namespace Vst2 = Platform::Vst2;

struct CVstBenchBuffers {
    explicit CVstBenchBuffers(int n) : samples(4, std::vector<float>(n, 0.25f))
    {
        inputs[0] = samples[0].data();
        inputs[1] = samples[1].data();
        outputs[0] = samples[2].data();
        outputs[1] = samples[3].data();
    }
    std::vector<std::vector<float>> samples;
    float* inputs[2];
    float* outputs[2];
};

void BM_ModuleProcessReplacing(benchmark::State& state)
{
    const int n = static_cast<int>(state.range(0));
    ZorvikTest::CVstTestHost host;
    if (!host.Load(ZORVIK_VST_TEST_MODULE) || !host.Instantiate()) {
        state.SkipWithError("the test module did not load");
        return;
    }
    host.Dispatch(Vst2::effOpen);
    host.Dispatch(Vst2::effSetBlockSize, 0, n);
    host.Dispatch(Vst2::effMainsChanged, 0, 1);
    Vst2::AEffect* effect = host.GetEffect();
    CVstBenchBuffers buffers(n);
    ZorvikBench::RunMeasuredLoop(state, "ModuleProcessReplacing/" + std::to_string(n), [&] {
        effect->processReplacing(effect, buffers.inputs, buffers.outputs, n);
        benchmark::ClobberMemory();
    });
    host.Dispatch(Vst2::effMainsChanged, 0, 0);
}

void BM_FilterProcess(benchmark::State& state)
{
    using namespace Zorvik::Audio::DSP;
    const int n = static_cast<int>(state.range(0));
    ZorvikTest::CTestGainFilter filter;
    FilterSetupData setup;
    setup.maxBlockSize = n;
    filter.Setup(44100.0, setup);
    CVstBenchBuffers buffers(n);
    CAudioStream inputRecords[2] = {CAudioStream(buffers.inputs[0], n), CAudioStream(buffers.inputs[1], n)};
    CAudioStream outputRecords[2] = {CAudioStream(buffers.outputs[0], n), CAudioStream(buffers.outputs[1], n)};
    CAudioStreams inputs(2, inputRecords);
    CAudioStreams outputs(2, outputRecords);
    FilterProcessData data;
    data.inputs = &inputs;
    data.outputs = &outputs;
    data.samplesCount = n;
    ZorvikExt::VSTPlugin::CVSTReceivedEvents receivedEvents;
    ZorvikExt::VSTPlugin::CVSTOutgoingEvents outgoingEvents;
    ZorvikExt::VSTPlugin::CVSTMIDITarget midiOutput(&outgoingEvents);
    data.midiInput = &receivedEvents;
    data.midiOutput = &midiOutput;
    // Through its interface, as the module calls it: the compiler cannot inline the filter into
    // this loop and resolve the stream lists' calls there, which the module's build never can.
    Zorvik::Audio::DSP::IFilter* called = &filter;
    benchmark::DoNotOptimize(called);
    ZorvikBench::RunMeasuredLoop(state, "FilterProcess/" + std::to_string(n), [&] {
        called->Process(data);
        benchmark::ClobberMemory();
    });
}

constexpr int kVstBenchRepetitions = 10;
constexpr double kVstBenchRepetitionSeconds = 0.2;

BENCHMARK(BM_ModuleProcessReplacing)->Arg(64)->Arg(512)->Repetitions(kVstBenchRepetitions)->MinTime(kVstBenchRepetitionSeconds);
BENCHMARK(BM_FilterProcess)->Arg(64)->Arg(512)->Repetitions(kVstBenchRepetitions)->MinTime(kVstBenchRepetitionSeconds);

} // namespace

int main(int argc, char** argv)
{
    // Processor time: both sides run on this thread, and the machine may be busy.
    const ZorvikBench::SRunOptions options{.processorTime = true, .randomInterleaving = true};
    return ZorvikBench::RunBenchmarks(argc, argv, options, [&](const auto& reporter) {
        reporter.PrintMedianRatioWithoutGoal("VSTPluginProcessReplacing64",
                                             "BM_ModuleProcessReplacing/64/min_time:0.200/repeats:10",
                                             "BM_FilterProcess/64/min_time:0.200/repeats:10",
                                             ZorvikBench::kGoalCountedInInstructions);
        reporter.PrintMedianRatio("VSTPluginProcessReplacing512",
                                  "BM_ModuleProcessReplacing/512/min_time:0.200/repeats:10",
                                  "BM_FilterProcess/512/min_time:0.200/repeats:10", 1.5);
    });
}
