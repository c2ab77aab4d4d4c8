// The VST 2 state chunk, handed to the effect through effSetChunk as a host does: the test
// module (the gain product) is loaded once and each input goes to a fresh instance. A refused
// chunk leaves the state the effect gives back unchanged; an accepted one, given back to
// another instance, gives back the same chunk.
#include "FuzzSupport.h"

#include "VSTPlugin/VstTestHost.h"

#include <cstdint>
#include <cstdlib>
#include <string>

namespace Vst2 = Platform::Vst2;
using ZorvikFuzz::Shown;

namespace {

// Kept for the whole run: closing it at exit would close an instance already closed.
ZorvikTest::CVstTestHost& ChunkHost()
{
    static auto* host = [] {
        auto* made = new ZorvikTest::CVstTestHost;
        if (!made->Load(ZORVIK_VST_TEST_MODULE)) {
            std::fprintf(stderr, "cannot load %s\n", ZORVIK_VST_TEST_MODULE);
            std::abort();
        }
        return made;
    }();
    return *host;
}

std::string GetChunk(ZorvikTest::CVstTestHost& host, int isPreset)
{
    void* data = nullptr;
    const Vst2::VstIntPtr size = host.Dispatch(Vst2::effGetChunk, isPreset, 0, &data);
    FUZZ_CHECK(size > 0 && data != nullptr, "the effect gives its state");
    return std::string(static_cast<const char*>(data), static_cast<std::size_t>(size));
}

// A fresh instance, opened and switched on as hosts do before they restore a state.
void OpenInstance(ZorvikTest::CVstTestHost& host)
{
    FUZZ_CHECK(host.Instantiate(), "the module makes an instance");
    host.Dispatch(Vst2::effOpen);
    host.Dispatch(Vst2::effMainsChanged, 0, 1);
}

void CloseInstance(ZorvikTest::CVstTestHost& host)
{
    host.Dispatch(Vst2::effMainsChanged, 0, 0);
    host.Dispatch(Vst2::effClose);
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    ZorvikFuzz::Folder();
    ChunkHost();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size > 1 << 20)
        return 0;
    ZorvikTest::CVstTestHost& host = ChunkHost();
    const int isPreset = size > 0 && (data[0] & 1) != 0 ? 1 : 0;
    std::string chunk(reinterpret_cast<const char*>(data), size);
    OpenInstance(host);
    const std::string before = GetChunk(host, isPreset);
    const Vst2::VstIntPtr accepted = host.Dispatch(Vst2::effSetChunk, isPreset, static_cast<Vst2::VstIntPtr>(size), chunk.data());
    const std::string after = GetChunk(host, isPreset);
    CloseInstance(host);
    if (accepted == 0) {
        FUZZ_CHECK(after == before, "a refused chunk leaves the state as it was:\n" + Shown(before) + "\n" + Shown(after));
        return 0;
    }
    std::string given = after;
    OpenInstance(host);
    FUZZ_CHECK(host.Dispatch(Vst2::effSetChunk, isPreset, static_cast<Vst2::VstIntPtr>(given.size()), given.data()) == 1,
               "the chunk the effect gave is taken back:\n" + Shown(after));
    const std::string again = GetChunk(host, isPreset);
    CloseInstance(host);
    FUZZ_CHECK(again == after, "given back, the chunk is the same:\n" + Shown(after) + "\n" + Shown(again));
    return 0;
}
