// VST 2 program and bank files into a hosted plug-in (an in-process fake): nothing read lies
// outside the file, and whatever a file left in the plug-in, a bank saved from it loads into
// another such plug-in with every parameter of every program the same, bit for bit.
#include "FuzzSupport.h"
#include "PluginHost/FakeVst2Effect.h"

#include "Zorvik/Audio/VSTHost/CVSTPresetFile.h"

#include <cstdint>
#include <cstring>

using PluginHostTests::CFakeVst2Effect;
using Zorvik::Audio::VSTHost::CVSTPresetFile;

namespace {

constexpr int kPrograms = 4;
constexpr int kParams = 3;

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size > 1 << 20)
        return 0;
    CFakeVst2Effect chunks(kPrograms, kParams, true);
    CVSTPresetFile(chunks.Get()).LoadData(data, size);

    CFakeVst2Effect plugin(kPrograms, kParams, false);
    plugin.Program() = 1;
    CVSTPresetFile(plugin.Get()).LoadData(data, size);
    FUZZ_CHECK(plugin.Program() == 1, "the plug-in ends on its program, not " + std::to_string(plugin.Program()));

    const std::string path = ZorvikFuzz::Folder().GetPath().string() + "/Fuzzed.fxb";
    FUZZ_CHECK(CVSTPresetFile(plugin.Get()).SaveFile(path.c_str()), "the bank saves");
    CFakeVst2Effect fresh(kPrograms, kParams, false);
    fresh.Program() = 1;
    FUZZ_CHECK(CVSTPresetFile(fresh.Get()).LoadFile(path.c_str()), "the bank saved loads");
    for (int p = 0; p < kPrograms; ++p)
        FUZZ_CHECK(std::memcmp(fresh.Params(p).data(), plugin.Params(p).data(), kParams * sizeof(float)) == 0,
                   "program " + std::to_string(p) + " comes back bit for bit");
    return 0;
}
