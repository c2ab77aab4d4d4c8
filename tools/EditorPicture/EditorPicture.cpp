// Draws the product's editor as a host shows it after a render, on the headless back-end, into
// a PNG file: the product linked into this program makes an instance as the module's entry
// does, with the example installed beside the program as its data folder.
//
//   zorvik-editor-picture INPUT OUTPUT.png [PARAMETER=VALUE]...
//
// The parameters are set as zorvik-render sets them, and INPUT is processed through the
// instance before the editor opens, so that its knobs and meters show that render's settings
// and its last output.

#include "RenderDemo/RenderSupport.h"
#include "ZorvikExt/VSTModule/ModuleEffect.h"

#include "Platform/Backends/Headless/CHeadlessDriver.h"
#include "Platform/Win32/WindowGeometry.h"
#include "Platform/Win32/Windows.h"

#include <cstdio>
#include <string>
#include <vector>

namespace {

namespace Vst2 = Platform::Vst2;

// The editor's timers refresh what it shows every 50 ms; a few rounds of the host's idle calls
// let every published value reach the skin.
void IdleEditor(Platform::Headless::CHeadlessDriver& driver, ZorvikTest::CVstTestHost& host)
{
    for (int round = 0; round < 8; ++round) {
        driver.AdvanceClock(50);
        host.Dispatch(Vst2::effEditIdle);
        driver.PumpUntilIdle();
    }
}

bool SaveEditorPicture(Platform::Headless::CHeadlessDriver& driver, ZorvikTest::CVstTestHost& host, const char* path)
{
    const Platform::HWND hostWindow = driver.CreateHostWindow(0, 0, 1024, 768);
    Vst2::ERect* rect = nullptr;
    bool saved = false;
    if (host.Dispatch(Vst2::effEditGetRect, 0, 0, &rect) == 1 && host.Dispatch(Vst2::effEditOpen, 0, 0, hostWindow) == 1) {
        IdleEditor(driver, host);
        const std::string temporary = std::string(path) + ".part";
        const Platform::HWND editor = Platform::GetWindow(hostWindow, Platform::GW_CHILD);
        saved = editor != nullptr && driver.SaveWindowAsPng(editor, temporary.c_str()) &&
                std::rename(temporary.c_str(), path) == 0;
        if (!saved)
            std::remove(temporary.c_str());
        host.Dispatch(Vst2::effEditClose);
    }
    Platform::DestroyWindow(hostWindow);
    return saved;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc < 3) {
        std::fprintf(stderr, "usage: %s INPUT OUTPUT.png [PARAMETER=VALUE]...\n", argv[0]);
        return 2;
    }
    std::vector<std::vector<float>> input;
    int rate = 0;
    if (!ZorvikRender::ReadChannels(argv[1], input, rate)) {
        std::fprintf(stderr, "cannot read %s\n", argv[1]);
        return 1;
    }
    // The virtual screen and clock, and user folders of its own that go when the program ends.
    Platform::Headless::CHeadlessDriver driver;
    ZorvikTest::CVstTestHost host;
    if (!host.InstantiateWith(&ZorvikExt::VSTPlugin::CreateModuleEffect)) {
        std::fprintf(stderr, "the product made no plug-in\n");
        return 1;
    }
    if ((host.GetEffect()->flags & Vst2::effFlagsHasEditor) == 0) {
        std::fprintf(stderr, "the product has no editor\n");
        host.Unload();
        return 1;
    }
    host.Dispatch(Vst2::effOpen);
    host.Dispatch(Vst2::effSetSampleRate, 0, 0, nullptr, static_cast<float>(rate));
    host.Dispatch(Vst2::effSetBlockSize, 0, ZorvikRender::kRenderBlock);
    for (int i = 3; i < argc; ++i)
        if (!ZorvikRender::SetNamedParameter(host, argv[i]))
            std::fprintf(stderr, "no parameter for %s\n", argv[i]);
    host.Dispatch(Vst2::effMainsChanged, 0, 1);
    ZorvikRender::Render(host, input);
    const bool saved = SaveEditorPicture(driver, host, argv[2]);
    host.Dispatch(Vst2::effMainsChanged, 0, 0);
    host.Unload();
    if (!saved) {
        std::fprintf(stderr, "cannot draw the editor into %s\n", argv[2]);
        return 1;
    }
    std::printf("Wrote the editor to %s\n", argv[2]);
    return 0;
}
