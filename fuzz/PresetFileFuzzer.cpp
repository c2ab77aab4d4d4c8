// Preset files. A refused preset leaves the state as it was; an accepted one, saved as a preset
// over the same file and loaded again, gives the same state.
#include "FuzzPlugin.h"

#include <cstdint>

using ZorvikFuzz::CFuzzPlugin;
using ZorvikFuzz::Shown;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size > 1 << 20)
        return 0;
    const std::string path = ZorvikFuzz::WriteInput("Fuzzed.preset", data, size);
    CFuzzPlugin plugin;
    const std::string before = plugin.StateText();
    if (!plugin.Internals().LoadPreset(path.c_str(), nullptr)) {
        FUZZ_CHECK(plugin.StateText() == before, "a refused preset changes nothing:\n" + Shown(before) + "\n" + Shown(plugin.StateText()));
        return 0;
    }
    const std::string loaded = plugin.StateText();
    FUZZ_CHECK(plugin.Internals().SavePreset(path.c_str(), nullptr), "the preset saves");
    CFuzzPlugin fresh;
    FUZZ_CHECK(fresh.Internals().LoadPreset(path.c_str(), nullptr), "the preset saved loads:\n" + Shown(Zorvik::Tests::ReadFile(path)));
    FUZZ_CHECK(fresh.StateText() == loaded, "the preset saved gives the same state:\n" + Shown(loaded) + "\n" + Shown(fresh.StateText()));
    return 0;
}
