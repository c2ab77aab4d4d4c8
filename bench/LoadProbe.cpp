// Loads one VST 2 module as a host does, in a process of its own that has loaded nothing else:
// dlopen, VSTPluginMain, effOpen, 44.1 kHz (or the rate given), 64-sample blocks (or the size
// given) and resume; then, when asked, runs 64-sample stereo blocks through processReplacing. Prints the load's time in seconds. Under callgrind
// each measured part's instructions, on every thread, are counted alone: the counts are zeroed
// before it and dumped after it (dump 1 the load, dump 2 the blocks).
//
//     ZorvikLoadProbe [--setup RATE BLOCK_SIZE] MODULE [BLOCKS]
//     ZorvikLoadProbe --native-block NATIVE_MODULE BLOCKS   (its own processBlock, called directly)

#include "PluginsFilters/QuilloryNativeModule.h"
#include "VSTPlugin/VstTestHost.h"

#include <dlfcn.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#if __has_include(<valgrind/callgrind.h>)
#include <valgrind/callgrind.h>
#else
#define CALLGRIND_ZERO_STATS
#define CALLGRIND_DUMP_STATS_AT(name)
#endif

namespace {

namespace Vst2 = Platform::Vst2;

constexpr int kProbeBlock = 64;
// Blocks run before counting, so that whatever the first blocks make once is not counted.
constexpr int kWarmUpBlocks = 200;

// The module's instance made through its entry point; older modules name it "main".
bool MakeInstance(ZorvikTest::CVstTestHost& host, const char* path)
{
    if (host.Load(path))
        return host.Instantiate();
    void* module = dlopen(path, RTLD_NOW | RTLD_LOCAL);
    auto* entry = module != nullptr
                      ? reinterpret_cast<Vst2::AEffect* (*)(Vst2::audioMasterCallback)>(dlsym(module, "main"))
                      : nullptr;
    return entry != nullptr && host.InstantiateWith(entry);
}

struct CProbeSetup {
    float sampleRate = 44100.0f;
    int blockSize = kProbeBlock;
};

int RunModule(const char* path, int blocks, const CProbeSetup& setup)
{
    ZorvikTest::CVstTestHost host;
    CALLGRIND_ZERO_STATS;
    const auto begin = std::chrono::steady_clock::now();
    const bool made = MakeInstance(host, path);
    if (made) {
        host.Dispatch(Vst2::effOpen);
        host.Dispatch(Vst2::effSetSampleRate, 0, 0, nullptr, setup.sampleRate);
        host.Dispatch(Vst2::effSetBlockSize, 0, setup.blockSize);
        host.Dispatch(Vst2::effMainsChanged, 0, 1);
    }
    const auto end = std::chrono::steady_clock::now();
    CALLGRIND_DUMP_STATS_AT("load");
    if (!made) {
        std::fprintf(stderr, "%s made no plug-in\n", path);
        return 1;
    }
    if (blocks > 0) {
        std::vector<float> samples(4 * kProbeBlock, 0.25f);
        float* inputs[] = {samples.data(), samples.data() + kProbeBlock};
        float* outputs[] = {samples.data() + 2 * kProbeBlock, samples.data() + 3 * kProbeBlock};
        Vst2::AEffect* effect = host.GetEffect();
        for (int b = 0; b < kWarmUpBlocks; ++b)
            effect->processReplacing(effect, inputs, outputs, kProbeBlock);
        CALLGRIND_ZERO_STATS;
        for (int b = 0; b < blocks; ++b)
            effect->processReplacing(effect, inputs, outputs, kProbeBlock);
        CALLGRIND_DUMP_STATS_AT("blocks");
    }
    std::printf("%.9f\n", std::chrono::duration<double>(end - begin).count());
    host.Dispatch(Vst2::effMainsChanged, 0, 0);
    host.Unload();
    return 0;
}

// A native module's own processBlock on stereo blocks, as the filter calls it.
int RunNativeBlock(const char* path, int blocks)
{
    void* module = dlopen(path, RTLD_NOW | RTLD_LOCAL);
    auto* processBlock = module != nullptr ? reinterpret_cast<void (*)(QvyNativeBlockData*)>(dlsym(module, "processBlock"))
                                           : nullptr;
    if (processBlock == nullptr) {
        std::fprintf(stderr, "%s has no processBlock\n", path);
        return 1;
    }
    if (auto* outputs = static_cast<std::uint32_t*>(dlsym(module, "audioOutputsCount")))
        *outputs = 2;
    if (auto* rate = static_cast<double*>(dlsym(module, "sampleRate")))
        *rate = 44100.0;
    if (auto* initialize = reinterpret_cast<bool (*)()>(dlsym(module, "initialize")))
        initialize();
    if (auto* update = reinterpret_cast<void (*)()>(dlsym(module, "updateInputParameters")))
        update();
    std::vector<double> samples(2 * kProbeBlock, 0.25);
    double* channels[] = {samples.data(), samples.data() + kProbeBlock};
    QvyNativeBlockData data{};
    data.samples = channels;
    data.samplesToProcess = kProbeBlock;
    CALLGRIND_ZERO_STATS;
    for (int b = 0; b < blocks; ++b)
        processBlock(&data);
    CALLGRIND_DUMP_STATS_AT("blocks");
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc == 4 && std::strcmp(argv[1], "--native-block") == 0)
        return RunNativeBlock(argv[2], std::atoi(argv[3]));
    const char* program = argv[0];
    CProbeSetup setup;
    if (argc >= 5 && std::strcmp(argv[1], "--setup") == 0) {
        setup.sampleRate = static_cast<float>(std::atof(argv[2]));
        setup.blockSize = std::max(std::atoi(argv[3]), kProbeBlock);
        argc -= 3;
        argv += 3;
    }
    if (argc == 2 || argc == 3)
        return RunModule(argv[1], argc == 3 ? std::atoi(argv[2]) : 0, setup);
    std::fprintf(stderr, "usage: %s [--setup RATE BLOCK_SIZE] MODULE [BLOCKS] | --native-block NATIVE_MODULE BLOCKS\n",
                 program);
    return 2;
}
