// The plug-in's state as the host hands it back (the text of a chunk). A refused state leaves
// the state as it was; an accepted one, saved, loads into a fresh instance and saves the same
// text again.
#include "FuzzPlugin.h"

#include <cstdint>

using ZorvikFuzz::CFuzzPlugin;
using ZorvikFuzz::Shown;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size > 1 << 20)
        return 0;
    CFuzzPlugin plugin;
    const std::string before = plugin.StateText();
    if (!plugin.Internals().LoadStateFromText(reinterpret_cast<const char*>(data), static_cast<int>(size))) {
        FUZZ_CHECK(plugin.StateText() == before, "a refused state changes nothing:\n" + Shown(before) + "\n" + Shown(plugin.StateText()));
        return 0;
    }
    const std::string loaded = plugin.StateText();
    CFuzzPlugin fresh;
    FUZZ_CHECK(fresh.LoadState(loaded), "the state saved loads again:\n" + Shown(loaded));
    FUZZ_CHECK(fresh.StateText() == loaded, "read back, the state writes the same text:\n" + Shown(loaded) + "\n" + Shown(fresh.StateText()));
    FUZZ_CHECK(plugin.LoadState(loaded) && plugin.StateText() == loaded, "loaded again, the same state");
    return 0;
}
