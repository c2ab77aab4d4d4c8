// The VST 2 state chunk handed to the product through effSetChunk while its editor is open, as
// a host restores a session with the editor showing: the product is linked into this program
// with the example as its data folder and shows its editor on the headless back-end. Each
// input goes to a fresh instance, with the properties of FuzzVstChunk.h.
#include "FuzzVstChunk.h"

#include "ZorvikExt/VSTModule/ModuleEffect.h"

#include "Platform/Backends/Headless/CHeadlessDriver.h"

#include <cstdint>

namespace Vst2 = Platform::Vst2;

namespace {

// The display, the host and its window, kept for the whole run.
struct CProductHost {
    Platform::Headless::CHeadlessDriver driver;
    ZorvikTest::CVstTestHost host;
    Platform::HWND window = driver.CreateHostWindow(0, 0, 640, 480);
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

// Fresh instances, opened and switched on, their editor open in the host's window.
const ZorvikFuzz::CChunkInstances& Instances()
{
    static const ZorvikFuzz::CChunkInstances instances{
        [] {
            CProductHost& product = ProductHost();
            FUZZ_CHECK(product.host.InstantiateWith(&ZorvikExt::VSTPlugin::CreateModuleEffect),
                       "the product makes an instance");
            product.host.Dispatch(Vst2::effOpen);
            product.host.Dispatch(Vst2::effMainsChanged, 0, 1);
            Vst2::ERect* rect = nullptr;
            FUZZ_CHECK(product.host.Dispatch(Vst2::effEditGetRect, 0, 0, &rect) == 1, "the product has an editor");
            FUZZ_CHECK(product.host.Dispatch(Vst2::effEditOpen, 0, 0, product.window) == 1, "the editor opens");
            Idle();
        },
        Idle,
        [] {
            CProductHost& product = ProductHost();
            product.host.Dispatch(Vst2::effEditClose);
            product.host.Dispatch(Vst2::effMainsChanged, 0, 0);
            product.host.Unload();
        }};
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
