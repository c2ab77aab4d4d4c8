// The VST 2 state chunk handed to the product through effSetChunk while its editor is open, as
// a host restores a session with the editor showing: the product is linked into this program
// with the example as its data folder and shows its editor on the headless back-end. One
// instance with its editor open serves the whole run, since opening an editor costs far more
// than a chunk: before each input it is given back the state it had when it was made, so each
// input meets the same instance, with the properties of FuzzVstChunk.h.
#include "FuzzVstChunk.h"

#include "ZorvikExt/VSTModule/ModuleEffect.h"

#include "Platform/Backends/Headless/CHeadlessDriver.h"

#include <cstdint>
#include <cstdlib>
#include <string>

namespace Vst2 = Platform::Vst2;

namespace {

// The display, the host and its window, kept for the whole run, and the instance with the
// bank it gave when it was made.
struct CProductHost {
    Platform::Headless::CHeadlessDriver driver;
    ZorvikTest::CVstTestHost host;
    Platform::HWND window = driver.CreateHostWindow(0, 0, 640, 480);
    std::string madeState;
};

CProductHost& ProductHost()
{
    static auto* made = new CProductHost;
    return *made;
}

// The host's idle calls over a few refreshes of the editor's timers: what the instance posted
// to the editor's thread runs.
void Idle()
{
    CProductHost& product = ProductHost();
    for (int round = 0; round < 3; ++round) {
        product.driver.AdvanceClock(50);
        product.host.Dispatch(Vst2::effEditIdle);
        product.driver.PumpUntilIdle();
    }
}

// The instance, opened and switched on, its editor open in the host's window; made at the first
// input, then given back the state it was made with.
void OpenInstance()
{
    CProductHost& product = ProductHost();
    if (product.host.GetEffect() != nullptr) {
        ZorvikFuzz::SetChunk(product.host, 0, product.madeState);
        Idle();
        return;
    }
    FUZZ_CHECK(product.host.InstantiateWith(&ZorvikExt::VSTPlugin::CreateModuleEffect), "the product makes an instance");
    product.host.Dispatch(Vst2::effOpen);
    product.host.Dispatch(Vst2::effMainsChanged, 0, 1);
    Vst2::ERect* rect = nullptr;
    FUZZ_CHECK(product.host.Dispatch(Vst2::effEditGetRect, 0, 0, &rect) == 1, "the product has an editor");
    FUZZ_CHECK(product.host.Dispatch(Vst2::effEditOpen, 0, 0, product.window) == 1, "the editor opens");
    Idle();
    // The editor and the instance close at exit before the process's caches go: the caches the
    // skin filled were made after the host, so they would be destroyed first, and what the skin
    // still held of them would be reported as lost.
    std::atexit([] {
        CProductHost& closing = ProductHost();
        closing.host.Dispatch(Vst2::effEditClose);
        closing.driver.PumpUntilIdle();
        closing.host.Unload();
    });
    void* data = nullptr;
    const Vst2::VstIntPtr size = product.host.Dispatch(Vst2::effGetChunk, 0, 0, &data);
    FUZZ_CHECK(size > 0 && data != nullptr, "the effect gives its state");
    product.madeState.assign(static_cast<const char*>(data), static_cast<std::size_t>(size));
}

const ZorvikFuzz::CChunkInstances& Instances()
{
    static const ZorvikFuzz::CChunkInstances instances{OpenInstance, Idle, [] {}};
    return instances;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    ZorvikFuzz::Folder();
    ProductHost();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size > 1 << 20)
        return 0;
    ZorvikFuzz::CheckChunkInput(ProductHost().host, Instances(), data, size);
    return 0;
}
