// Debian's VST 2 plug-ins, where installed, through the adapter. This program runs without the
// leak check: LSP's plug-ins leave allocations behind their dlclose.
#include "Zorvik/Audio/DSP/CAudioStreams.h"
#include "Zorvik/Audio/MIDI/CBufferMIDITarget.h"
#include "Zorvik/Audio/MIDI/CMIDIEvent.h"
#include "Zorvik/Audio/PluginHost/CPluginLoadCheck.h"
#include "Zorvik/Audio/VSTHost/CVSTPluginAdapter.h"
#include "TempFolder.h"

#include <gtest/gtest.h>

#include <dlfcn.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

namespace {

using namespace Zorvik::Audio;
namespace Vst2 = Platform::Vst2;

// Null when the file cannot be read here, which lets a test skip instead of fail. The cast is
// unchecked and relies on LoadVSTPlugin making this adapter type; the tests need it for GetEffect.
std::unique_ptr<VSTHost::CVSTPluginAdapter> LoadInstalled(const char* path)
{
    if (access(path, R_OK) != 0)
        return nullptr;
    return std::unique_ptr<VSTHost::CVSTPluginAdapter>(
        static_cast<VSTHost::CVSTPluginAdapter*>(VSTHost::LoadVSTPlugin(path, 0)));
}

// Repeatable noise in [-0.5, 0.5): the same seed gives the same samples on every run. The unsigned
// product wraps by design, and the shift leaves 24 bits, which a float holds exactly. Seed 1
// becomes 1015568748, shifted 3967065, so the first sample is about -0.2635.
std::vector<float> Noise(int n, unsigned seed)
{
    std::vector<float> samples;
    for (int i = 0; i < n; ++i) {
        seed = seed * 1664525u + 1013904223u;
        samples.push_back(static_cast<float>(seed >> 8) / 16777216.0f - 0.5f);
    }
    return samples;
}

// Answers the version alone, since a VST 2 plug-in commonly refuses to start when that is 0; every
// other request gets 0.
Vst2::VstIntPtr BareHost(Vst2::AEffect*, int opcode, int, Vst2::VstIntPtr, void*, float)
{
    return opcode == Vst2::audioMasterVersion ? 2400 : 0;
}

// The same noise goes through the adapter and then straight through the module; equal output shows
// that the adapter leaves the sound as it is.
TEST(InstalledVst2Plugins, ZamCompDescribesItselfAndSoundsAsCalledByABareHost)
{
    const char* path = "/usr/lib/vst/ZamComp-vst.so";
    auto plugin = LoadInstalled(path);
    if (plugin == nullptr)
        GTEST_SKIP() << path << " is not installed";
    auto& processor = plugin->GetAudioProcessor();
    EXPECT_EQ(processor.GetProcessInfo().GetInputs().GetCount(), 2);
    EXPECT_EQ(processor.GetProcessInfo().GetOutputs().GetCount(), 1);
    EXPECT_EQ(processor.GetParams().GetCount(), 8);
    EXPECT_STRNE(processor.GetParams().GetAt(0)->GetInfo().GetName(), "");

    constexpr int n = 512;
    // Rate and block length have to match those given to the bare effect below, or the two outputs
    // could differ.
    processor.Setup(48000.0, {false, n, 2, -1, -1, -1});
    // Eight blocks of 512 make 4096 samples a channel; the two seeds differ, so that the channels
    // are not interchangeable.
    std::vector<float> left = Noise(n * 8, 1), right = Noise(n * 8, 2), out(n * 8);
    for (int block = 0; block < 8; ++block) {
        // The streams point into the long vectors without an offset of their own: block 3 starts
        // at sample 1536.
        DSP::CAudioStream inputs[2] = {DSP::CAudioStream(left.data() + block * n, n),
                                       DSP::CAudioStream(right.data() + block * n, n)};
        DSP::CAudioStream outputs[1] = {DSP::CAudioStream(out.data() + block * n, n)};
        DSP::CAudioStreams inputList(2, inputs), outputList(1, outputs);
        Plugin::CAudioProcessData data;
        data.inputs = &inputList;
        data.outputs = &outputList;
        data.samplesCount = n;
        processor.Process(data);
    }
    // The adapter's instance ends before the direct run makes its own.
    plugin.reset();

    // The same module called directly, as a bare host does.
    void* module = dlopen(path, RTLD_NOW | RTLD_LOCAL);
    ASSERT_NE(module, nullptr);
    auto entry = reinterpret_cast<Vst2::AEffect* (*)(Vst2::audioMasterCallback)>(dlsym(module, "main"));
    ASSERT_NE(entry, nullptr);
    Vst2::AEffect* effect = entry(BareHost);
    ASSERT_NE(effect, nullptr);
    // Opening comes first, then rate and block size while processing is off, and only then is it
    // switched on. The rate travels in the float argument, the block size in the value.
    effect->dispatcher(effect, Vst2::effOpen, 0, 0, nullptr, 0.0f);
    effect->dispatcher(effect, Vst2::effSetSampleRate, 0, 0, nullptr, 48000.0f);
    effect->dispatcher(effect, Vst2::effSetBlockSize, 0, n, nullptr, 0.0f);
    effect->dispatcher(effect, Vst2::effMainsChanged, 0, 1, nullptr, 0.0f);
    std::vector<float> direct(n * 8);
    for (int block = 0; block < 8; ++block) {
        float* in[2] = {left.data() + block * n, right.data() + block * n};
        float* o[1] = {direct.data() + block * n};
        effect->processReplacing(effect, in, o, n);
    }
    // Switched off, then closed; the effect's code lives in the module, so dlclose comes last and
    // the effect is not used after effClose.
    effect->dispatcher(effect, Vst2::effMainsChanged, 0, 0, nullptr, 0.0f);
    effect->dispatcher(effect, Vst2::effClose, 0, 0, nullptr, 0.0f);
    dlclose(module);
    // Exact equality over all 4096 samples, with no tolerance.
    EXPECT_EQ(out, direct);
}

TEST(InstalledVst2Plugins, ANoteOnKarsSounds)
{
    auto plugin = LoadInstalled("/usr/lib/vst/Kars-vst.so");
    if (plugin == nullptr)
        GTEST_SKIP() << "Kars is not installed";
    EXPECT_EQ(plugin->GetProductInfo().GetCategory(), 1);
    EXPECT_EQ(plugin->GetAudioProcessor().GetProcessInfo().GetInputs().GetCount(), 0);
    constexpr int n = 512;
    plugin->GetAudioProcessor().Setup(48000.0, {false, n, 2, -1, -1, -1});
    std::vector<float> left(n), right(n);
    DSP::CAudioStream outputs[2] = {DSP::CAudioStream(left.data(), n), DSP::CAudioStream(right.data(), n)};
    DSP::CAudioStreams outputList(2, outputs);
    MIDI::CBufferMIDITarget notes(1);
    MIDI::CMIDIEvent note;
    // A note-on on the first MIDI channel: key 60 (middle C), velocity 100.
    note.GetData()[0] = 0x90;
    note.GetData()[1] = 60;
    note.GetData()[2] = 100;
    notes.SendEvent(note);
    Plugin::CAudioProcessData data;
    // The inputs stay unset, as the plug-in has none.
    data.outputs = &outputList;
    data.samplesCount = n;
    data.midiInput = &notes.GetEvents();
    float peak = 0.0f;
    for (int block = 0; block < 4; ++block) {
        plugin->GetAudioProcessor().Process(data);
        // The note belongs to the first block only; left in place, it would be struck again in
        // each of the four.
        data.midiInput = nullptr;
        // Each block overwrites the same buffers, so the peak is gathered block by block, over
        // 2048 samples or about 43 ms.
        for (float sample : left)
            peak = std::max(peak, std::fabs(sample));
    }
    EXPECT_GT(peak, 0.01f);
}

TEST(InstalledVst2Plugins, LSPCompressorKeepsItsStateInChunks)
{
    auto plugin = LoadInstalled("/usr/lib/vst/lsp-plugins/compressor-stereo.so");
    if (plugin == nullptr)
        GTEST_SKIP() << "LSP's stereo compressor is not installed";
    // With this flag a host saves the plug-in's state as one opaque chunk instead of parameter by
    // parameter.
    EXPECT_NE(plugin->GetEffect()->flags & Vst2::effFlagsProgramChunks, 0);
    EXPECT_GT(plugin->GetAudioProcessor().GetParams().GetCount(), 0);
}

// The helper tries each in a child first, as the product's load check does.
TEST(InstalledVst2Plugins, InstalledModulesPassTheLoadCheckAndLoad)
{
    Zorvik::Tests::TempFolder folder;
    // The check stays set beyond this test until it is replaced. Its verdicts go to a temporary
    // folder, apart from those of other runs.
    PluginHost::SetPluginLoadCheck(
        std::make_shared<PluginHost::CPluginLoadCheck>(ZORVIK_PLUGIN_CHECK, folder.PathOf("verdicts.txt"),
                                                       std::chrono::seconds(60)));
    int tried = 0;
    for (const char* path : {"/usr/lib/vst/ZamComp-vst.so", "/usr/lib/vst/lsp-plugins/compressor-stereo.so"}) {
        SCOPED_TRACE(path);
        // Either module may be installed without the other, so a missing one is passed over.
        if (access(path, R_OK) != 0)
            continue;
        ++tried;
        std::string reason;
        std::unique_ptr<Plugin::IAudioPlugin> plugin(VSTHost::LoadVSTPlugin(path, 0, &reason));
        // An expectation rather than an assertion: after a failure the loop goes on and the check
        // is still removed below.
        EXPECT_NE(plugin, nullptr) << reason;
    }
    // Removed before the skip, which returns from the test at once; later loads then run without
    // it.
    PluginHost::SetPluginLoadCheck(nullptr);
    if (tried == 0)
        GTEST_SKIP() << "none installed";
}

} // namespace
