// A hosted VST 3 plug-in's block through its processor, against the plug-in's own process
// called directly with a prepared block: 512 stereo samples on the test plug-in with 128
// parameters that do not change (goal: at most 1.5, held in instructions by `make bench-count`), and on ZamComp.vst3 where it is installed.
// A load of the test bundle whose load check verdict is kept already, against the same load with
// no check at all (goal: at most 1.2); and ZamComp.vst3's first load, its check included, where
// it is installed.

#include "VST3HostBlock.h"
#include "VST3TestModule.h"

#include "TempFolder.h"
#include "VST3TestBundle.h"
#include "Zorvik/Audio/PluginHost/CPluginLoadCheck.h"
#include "Zorvik/Audio/VST3Host/CVST3AudioProcessor.h"
#include "Zorvik/Audio/VST3Host/CVST3ParameterChanges.h"
#include "Zorvik/Audio/VST3Host/VST3Module.h"

#include "RatioReporter.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace {

using Zorvik::Audio::VST3Host::CVST3AudioProcessor;

// Both sides of the comparison use this one size for the set-up, the buffers and the samples per
// call, so the ratio compares equal work.
constexpr int kVST3BenchBlock = 512;
constexpr const char* kVST3BenchZamComp = "/usr/lib/vst3/ZamComp.vst3/Contents/x86_64-linux/ZamComp.so";

// The benchmark's argument picks the plug-in: 0 is the test module, anything else ZamComp.
const char* ModulePath(const benchmark::State& state)
{
    return state.range(0) == 0 ? GetTestVst3Path() : kVST3BenchZamComp;
}

// Has to branch on the same argument as ModulePath, because the name belongs to a class of the
// test module; ZamComp goes with a null instead of a name.
const char* ClassName(const benchmark::State& state)
{
    return state.range(0) == 0 ? "TestVst3 Many" : nullptr;
}

void HostedProcess(benchmark::State& state)
{
    CVST3TestModule module(ModulePath(state));
    CVST3TestPlugin plugin(module, ClassName(state));
    // SkipWithError only marks the run as failed and does not leave the function, so the return is
    // needed.
    if (!plugin.IsReady()) {
        state.SkipWithError("the plug-in is not installed");
        return;
    }
    auto processor = std::make_unique<CVST3AudioProcessor>(plugin.processor, plugin.component, plugin.controller);
    Zorvik::Audio::Plugin::CAudioProcessSetup setup;
    setup.maxBlockSize = kVST3BenchBlock;
    setup.configurationIndex = 0; // the plug-in's own buses, as the direct call has them
    processor->Setup(44100.0, setup);
    const int inputs = processor->GetIOConfiguration().GetInputs().GetCount();
    const int outputs = processor->GetIOConfiguration().GetOutputs().GetCount();
    // A side with a count of 0 still gets two channels: 0 inputs and 2 outputs make a block of (2,
    // 2, 512).
    CVST3HostBlock block(inputs > 0 ? inputs : 2, outputs > 0 ? outputs : 2, kVST3BenchBlock);
    const Zorvik::Audio::Plugin::CAudioProcessData data = block.Data();
    ZorvikBench::RunMeasuredLoop(state, "HostedProcess/" + std::to_string(state.range(0)), [&] {
        processor->Process(data);
        benchmark::ClobberMemory();
    });
    // Ends the processor while the block, the plug-in and the module it worked with still exist;
    // left to scope exit, the block, declared later, would go first.
    processor.reset();
}
// Repetitions and MinTime become part of the reported name ("/min_time:0.100/repeats:9"), which
// main looks up as text, so a change here must be made there too.
BENCHMARK(HostedProcess)->Arg(0)->Arg(1)->Repetitions(9)->MinTime(0.1);

void DirectProcess(benchmark::State& state)
{
    using namespace Steinberg::Vst;
    CVST3TestModule module(ModulePath(state));
    CVST3TestPlugin plugin(module, ClassName(state));
    if (!plugin.IsReady()) {
        state.SkipWithError("the plug-in is not installed");
        return;
    }
    // VST 3 fixes this order: setupProcessing while the component is inactive, then setActive,
    // then setProcessing. The end of the function undoes the last two in reverse.
    ProcessSetup setup {kRealtime, kSample32, kVST3BenchBlock, 44100.0};
    plugin.processor->setupProcessing(setup);
    plugin.component->setActive(true);
    plugin.processor->setProcessing(true);
    // The buses share these 16 channels, so their channel counts together must not exceed 16; one
    // stereo input and one stereo output take 4.
    std::vector<std::vector<float>> channels(16, std::vector<float>(kVST3BenchBlock, 0.25f));
    std::vector<float*> pointers;
    for (auto& channel : channels)
        pointers.push_back(channel.data());
    const int inputBuses = plugin.component->getBusCount(kAudio, kInput);
    const int outputBuses = plugin.component->getBusCount(kAudio, kOutput);
    // One array holds the input buses first and the output buses after them, which is why
    // data.outputs starts at inputBuses.
    std::vector<AudioBusBuffers> buses(static_cast<size_t>(inputBuses + outputBuses));
    int next = 0;
    // With one stereo bus a side, b = 0 is input bus 0 and takes pointers 0 and 1; b = 1 becomes
    // output bus 1 - 1 = 0 and takes pointers 2 and 3.
    for (int b = 0; b < inputBuses + outputBuses; ++b) {
        BusInfo info {};
        plugin.component->getBusInfo(kAudio, b < inputBuses ? kInput : kOutput, b < inputBuses ? b : b - inputBuses, info);
        buses[static_cast<size_t>(b)].numChannels = info.channelCount;
        buses[static_cast<size_t>(b)].channelBuffers32 = pointers.data() + next;
        next += info.channelCount;
    }
    // Reference counted like other VST 3 objects, so it is given up with release() after the loop,
    // not with delete.
    auto* outputChanges = new Zorvik::Audio::VST3Host::CVST3ParameterChanges(128);
    ProcessContext context {};
    context.sampleRate = 44100.0;
    // Its constructor leaves inputParameterChanges null and nothing here sets it, so the plug-in
    // is handed no parameter changes.
    ProcessData data;
    data.processMode = kRealtime;
    data.symbolicSampleSize = kSample32;
    data.numSamples = kVST3BenchBlock;
    data.numInputs = inputBuses;
    data.numOutputs = outputBuses;
    data.inputs = buses.data();
    data.outputs = buses.data() + inputBuses;
    data.outputParameterChanges = outputChanges;
    data.processContext = &context;
    ZorvikBench::RunMeasuredLoop(state, "DirectProcess/" + std::to_string(state.range(0)), [&] {
        plugin.processor->process(data);
        // Cleared inside the measured body, so the direct figure includes this cost and each block
        // starts from a cleared list.
        outputChanges->Clear();
        benchmark::ClobberMemory();
    });
    plugin.processor->setProcessing(false);
    plugin.component->setActive(false);
    outputChanges->release();
}
BENCHMARK(DirectProcess)->Arg(0)->Arg(1)->Repetitions(9)->MinTime(0.1);

// Loads and unloads the full class of the test bundle: unchecked (0) or through a check whose
// verdict on it is kept already (1).
void LoadTestBundle(benchmark::State& state)
{
    using namespace Zorvik::Audio;
    // A new folder for each call of this function, so no verdict is carried over from an earlier
    // one.
    Zorvik::Tests::TempFolder folder;
    const bool checked = state.range(0) == 1;
    PluginHost::SetPluginLoadCheck(
        checked ? std::make_shared<PluginHost::CPluginLoadCheck>(ZORVIK_PLUGIN_CHECK, folder.PathOf("verdicts.txt"))
                : nullptr);
    VST3Host::SetVST3LoadCheck(checked ? &VST3Host::PassesPluginLoadCheck : nullptr);
    const std::string bundle = GetTestVst3Bundle();
    const Steinberg::FUID classID = GetTestVst3ClassID(TestVst3Full);
    // An untimed load before the loop: with the check on, this one pays for it and leaves the
    // verdict that the timed loads then find. The caller owns what LoadPlugin returns, hence the
    // delete.
    delete VST3Host::CVST3PluginAdapter::LoadPlugin(bundle.c_str(), classID);
    for (auto _ : state) {
        delete VST3Host::CVST3PluginAdapter::LoadPlugin(bundle.c_str(), classID);
        benchmark::ClobberMemory();
    }
    // Both settings are global and outlive this run. The hook is set again even after an unchecked
    // run, since PrintZamCompFirstLoad installs only the check object and relies on the hook being
    // there.
    VST3Host::SetVST3LoadCheck(&VST3Host::PassesPluginLoadCheck);
    PluginHost::SetPluginLoadCheck(nullptr);
}
BENCHMARK(LoadTestBundle)->Arg(0)->Arg(1)->Repetitions(9)->MinTime(0.1);

// The bundle's folder, which LoadPlugin takes; kVST3BenchZamComp is the binary inside it.
constexpr const char* kVST3BenchZamCompBundle = "/usr/lib/vst3/ZamComp.vst3";

// Once, outside the benchmarks: the first load is the one that pays for the check.
void PrintZamCompFirstLoad()
{
    using namespace Zorvik::Audio;
    const auto classes = VST3Host::CVST3PluginAdapter::ListAudioModuleClasses(kVST3BenchZamCompBundle);
    if (classes.empty())
        return;
    // The verdicts file is in a new folder, so the first load below finds no verdict kept.
    Zorvik::Tests::TempFolder folder;
    PluginHost::SetPluginLoadCheck(
        std::make_shared<PluginHost::CPluginLoadCheck>(ZORVIK_PLUGIN_CHECK, folder.PathOf("verdicts.txt")));
    double took[2] = {};
    // Writes through the reference into took[0] and then took[1]: the same load twice, the second
    // with the first one's verdict. Each time includes the unload.
    for (double& milliseconds : took) {
        const auto start = std::chrono::steady_clock::now();
        delete VST3Host::CVST3PluginAdapter::LoadPlugin(kVST3BenchZamCompBundle, classes[0].first);
        milliseconds = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    }
    // Drops the global check before the folder with its verdicts file goes out of scope.
    PluginHost::SetPluginLoadCheck(nullptr);
    std::printf("ZamComp.vst3 first load, its check included: %.1f ms (again, its verdict kept: %.1f ms)\n", took[0],
                took[1]);
}

} // namespace

int main(int argc, char** argv)
{
    // Random interleaving mixes the repetitions of the benchmarks, so a drift in the machine's
    // speed falls on both sides of a ratio.
    const ZorvikBench::SRunOptions options{.processorTime = true, .randomInterleaving = true};
    return ZorvikBench::RunBenchmarks(argc, argv, options, [&](const auto& reporter) {
        reporter.PrintMedianRatioWithoutGoal("CVST3AudioProcessor::Process 2 x 512, 128 parameters / the plug-in's process",
                                             "HostedProcess/0/min_time:0.100/repeats:9",
                                             "DirectProcess/0/min_time:0.100/repeats:9",
                                             ZorvikBench::kGoalCountedInInstructions);
        // Without ZamComp its two benchmarks were skipped and have no medians to divide.
        if (std::filesystem::exists(kVST3BenchZamComp))
            reporter.PrintMedianRatio("CVST3AudioProcessor::Process ZamComp.vst3 512 / its process",
                                      "HostedProcess/1/min_time:0.100/repeats:9",
                                      "DirectProcess/1/min_time:0.100/repeats:9", 1.5);
        // Checked over unchecked: medians of 12 ms and 10 ms would give 1.2, just within the goal.
        reporter.PrintMedianRatio("a load of the test bundle, its check's verdict kept / the same load unchecked",
                                  "LoadTestBundle/1/min_time:0.100/repeats:9",
                                  "LoadTestBundle/0/min_time:0.100/repeats:9", 1.2);
        PrintZamCompFirstLoad();
    });
}
