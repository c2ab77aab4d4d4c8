// The VST 2 state chunk, handed to the effect through effSetChunk as a host does: the test
// module (the gain product) is loaded once and each input goes to a fresh instance, with the
// properties of FuzzVstChunk.h.
#include "FuzzVstChunk.h"

#include <cstdint>
#include <cstdlib>

namespace Vst2 = Platform::Vst2;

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

// Fresh instances, opened and switched on as hosts do before they restore a state.
const ZorvikFuzz::CChunkInstances& Instances()
{
    static const ZorvikFuzz::CChunkInstances instances{
        [] {
            FUZZ_CHECK(ChunkHost().Instantiate(), "the module makes an instance");
            ChunkHost().Dispatch(Vst2::effOpen);
            ChunkHost().Dispatch(Vst2::effMainsChanged, 0, 1);
        },
        [] {},
        [] {
            ChunkHost().Dispatch(Vst2::effMainsChanged, 0, 0);
            ChunkHost().Dispatch(Vst2::effClose);
        }};
    return instances;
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
    ZorvikFuzz::CheckChunkInput(ChunkHost(), Instances(), data, size);
    return 0;
}
