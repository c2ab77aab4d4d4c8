#include "VST3HostBlock.h"
#include "VST3TestModule.h"

#include "Zorvik/Audio/Plugin/IParamVisibility.h"
#include "Zorvik/Audio/VST3Host/CVST3AudioProcessor.h"
#include "Zorvik/Audio/VST3Host/CVST3HostParamsAdapter.h"
#include "Zorvik/Audio/VST3Host/CVST3ParameterChanges.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

using Zorvik::Audio::VST3Host::CVST3AudioProcessor;

namespace {

constexpr const char* kZamComp = "/usr/lib/vst3/ZamComp.vst3/Contents/x86_64-linux/ZamComp.so";

// Drives a plug-in directly as a plain host would: its own arrangements, its default buses,
// one process call per block.
void ProcessDirectly(CVST3TestPlugin& plugin, std::vector<std::vector<float>>& in,
                     std::vector<std::vector<float>>& out, int samples)
{
    using namespace Steinberg::Vst;
    ProcessSetup setup {kRealtime, kSample32, samples, 44100.0};
    plugin.processor->setupProcessing(setup);
    const int inputBuses = plugin.component->getBusCount(kAudio, kInput);
    const int outputBuses = plugin.component->getBusCount(kAudio, kOutput);
    plugin.component->setActive(true);
    plugin.processor->setProcessing(true);
    std::vector<float*> inPointers;
    std::vector<float*> outPointers;
    for (auto& channel : in)
        inPointers.push_back(channel.data());
    for (auto& channel : out)
        outPointers.push_back(channel.data());
    std::vector<AudioBusBuffers> inBuses(static_cast<size_t>(inputBuses));
    std::vector<AudioBusBuffers> outBuses(static_cast<size_t>(outputBuses));
    int first = 0;
    for (int b = 0; b < inputBuses; ++b) {
        BusInfo info {};
        plugin.component->getBusInfo(kAudio, kInput, b, info);
        inBuses[static_cast<size_t>(b)].numChannels = info.channelCount;
        inBuses[static_cast<size_t>(b)].channelBuffers32 = inPointers.data() + first;
        first += info.channelCount;
    }
    first = 0;
    for (int b = 0; b < outputBuses; ++b) {
        BusInfo info {};
        plugin.component->getBusInfo(kAudio, kOutput, b, info);
        outBuses[static_cast<size_t>(b)].numChannels = info.channelCount;
        outBuses[static_cast<size_t>(b)].channelBuffers32 = outPointers.data() + first;
        first += info.channelCount;
    }
    auto* outputChanges = new Zorvik::Audio::VST3Host::CVST3ParameterChanges(16);
    ProcessContext context {};
    context.sampleRate = 44100.0;
    ProcessData data;
    data.processMode = kRealtime;
    data.symbolicSampleSize = kSample32;
    data.numSamples = samples;
    data.numInputs = inputBuses;
    data.numOutputs = outputBuses;
    data.inputs = inBuses.data();
    data.outputs = outBuses.data();
    data.outputParameterChanges = outputChanges;
    data.processContext = &context;
    plugin.processor->process(data);
    plugin.processor->setProcessing(false);
    plugin.component->setActive(false);
    outputChanges->release();
}

TEST(InstalledVST3Test, ZamCompThroughTheProcessorSoundsAsCalledDirectly)
{
    if (!std::filesystem::exists(kZamComp))
        GTEST_SKIP() << "ZamComp.vst3 is not installed";
    CVST3TestModule module(kZamComp);
    ASSERT_TRUE(module.IsLoaded());
    CVST3TestPlugin hosted(module);
    CVST3TestPlugin direct(module);
    ASSERT_TRUE(hosted.IsReady());
    ASSERT_TRUE(direct.IsReady());
    constexpr int samples = 512;
    {
        CVST3AudioProcessor processor(hosted.processor, hosted.component, hosted.controller);
        Zorvik::Audio::Plugin::CAudioProcessSetup setup;
        setup.maxBlockSize = samples;
        setup.configurationIndex = 0;
        processor.Setup(44100.0, setup);
        const int inputs = processor.GetIOConfiguration().GetInputs().GetCount();
        const int outputs = processor.GetIOConfiguration().GetOutputs().GetCount();
        ASSERT_GT(inputs, 0);
        CVST3HostBlock block(inputs, outputs, samples);
        processor.Process(block.Data());
        processor.StopProcessing();

        std::vector<std::vector<float>> in(static_cast<size_t>(inputs), std::vector<float>(samples));
        std::vector<std::vector<float>> out(static_cast<size_t>(outputs), std::vector<float>(samples));
        for (int c = 0; c < inputs; ++c) {
            for (int i = 0; i < samples; ++i)
                in[static_cast<size_t>(c)][static_cast<size_t>(i)] = block.In(c, i);
        }
        ProcessDirectly(direct, in, out, samples);
        bool audible = false;
        for (int c = 0; c < outputs; ++c) {
            for (int i = 0; i < samples; ++i)
                audible = audible || out[static_cast<size_t>(c)][static_cast<size_t>(i)] != 0.0f;
            for (int i = 0; i < samples; i += 37)
                ASSERT_EQ(block.Out(c, i), out[static_cast<size_t>(c)][static_cast<size_t>(i)]) << c << " " << i;
        }
        EXPECT_TRUE(audible);
    }
}

// ZamComp keeps its block size, sample rate and program as parameters 0 to 2, flagged hidden: they stay at their indexes, and say that they are hidden.
TEST(InstalledVST3Test, ZamCompsHiddenParametersSaySo)
{
    if (!std::filesystem::exists(kZamComp))
        GTEST_SKIP() << "ZamComp.vst3 is not installed";
    CVST3TestModule module(kZamComp);
    CVST3TestPlugin plugin(module);
    ASSERT_TRUE(plugin.IsReady());
    Zorvik::Audio::VST3Host::CVST3HostParamsAdapter params(plugin.controller);
    std::vector<std::string> hidden;
    for (int i = 0; i < params.GetCount(); ++i)
        if (Zorvik::Audio::Plugin::IsHiddenParam(params.GetAt(i)))
            hidden.push_back(std::to_string(i) + " " + params.GetAt(i)->GetInfo().GetName());
    EXPECT_EQ(hidden, (std::vector<std::string>{"0 Buffer Size", "1 Sample Rate", "2 Current Program"}));
}

} // namespace
