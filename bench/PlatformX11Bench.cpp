// A 40 x 40 light widget redrawn in an 800 x 600 editor shown in the host's X window, against the
// same redraw in an editor the display does not show, the median of interleaved repetitions in
// one run under a display server (shown without a goal: the display server's share of the time
// follows the machine's load, and only a quiet machine shows the 2 meant).
#include "GUI/LightWidgetFixtures.h"
#include "PlatformX11/X11SelectionPeer.h"
#include "RatioReporter.h"
#include "Zorvik/GUI/CLightWidgetAdapter.h"
#include "Zorvik/GUI/CWidgetAdapter.h"

#include "Platform/Backends/X11/CX11Clipboard.h"
#include "Platform/DragDrop/Clipboard.h"
#include "Platform/Win32/DisplayBackend.h"
#include "Platform/Win32/Messages.h"
#include "Platform/Win32/Windows.h"

#include <X11/Xlib.h>

#include <cstdint>
#include <cstdio>

namespace {

using namespace Zorvik;
using Core::C2DRectangle;
using Graphics::CRGBColor;

// An editor of light widgets as a skin makes it: a grey root of 800 x 600 with a grid of
// coloured widgets, one of them the 40 x 40 widget that redraws.
struct CEditor {
    CEditor()
    {
        auto root = GUI::Tests::MakeColorWidget(C2DRectangle(0, 0, 800, 600), CRGBColor(128, 128, 128));
        for (int row = 0; row < 10; ++row)
            for (int column = 0; column < 10; ++column) {
                auto widget = GUI::Tests::MakeColorWidget(C2DRectangle(column * 80 + 20, row * 60 + 10, 40, 40),
                                                          CRGBColor(static_cast<std::uint8_t>(row * 25), 90,
                                                                    static_cast<std::uint8_t>(column * 25)));
                if (row == 5 && column == 5)
                    patch = widget.get();
                root->AddChild(widget.release(), true, nullptr);
            }
        adapter = std::make_unique<GUI::CLightWidgetAdapter>(root.release(), true);
    }
    bool Open(Platform::HWND host)
    {
        return adapter->CreateInWidget(*new GUI::CWidgetAdapter(host)); // goes with the host's window
    }

    std::unique_ptr<GUI::CLightWidgetAdapter> adapter;
    GUI::ILightWidget* patch = nullptr;
};

void Redraw40x40(benchmark::State& state, CEditor& editor)
{
    Platform::ProcessPendingMessages();
    for (auto _ : state) {
        editor.patch->Invalidate();
        Platform::ProcessPendingMessages();
    }
}

void RedrawHeadless(benchmark::State& state)
{
    // A host window the display does not know: its children stay in the layer's pixels.
    Platform::HWND host = Platform::CreateForeignWindow(nullptr, Platform::WS_VISIBLE, 0, 0, 800, 600);
    CEditor editor;
    if (!editor.Open(host))
        state.SkipWithError("no editor window");
    Redraw40x40(state, editor);
    editor.adapter->DestroySystemObject();
    Platform::DestroyWindow(host);
}

Display* hostDisplay = nullptr;
Window hostWindow = None;

void RedrawShownInX(benchmark::State& state)
{
    Platform::HWND host = Platform::AdoptHostWindow(reinterpret_cast<void*>(static_cast<std::uintptr_t>(hostWindow)));
    CEditor editor;
    if (host == nullptr || !editor.Open(host)) {
        state.SkipWithError("no display");
        return;
    }
    Redraw40x40(state, editor);
    editor.adapter->DestroySystemObject();
    Platform::ReleaseHostWindow(host);
}

} // namespace

// Interleaved repetitions, the median of their ratios: the redraw shown in X waits for the
// display server, another process, which a busy machine schedules late in bursts.
BENCHMARK(RedrawHeadless)->Unit(benchmark::kMicrosecond)->Repetitions(9);
BENCHMARK(RedrawShownInX)->Unit(benchmark::kMicrosecond)->Repetitions(9);

// 1 MiB we copied, read by another program: it comes in INCR pieces.
void PeerReads1MiB(benchmark::State& state)
{
    Platform::X11::CX11Clipboard clipboard;
    X11Tests::CX11SelectionPeer peer;
    const std::string data(1u << 20, 'z');
    const Platform::UINT format = Platform::RegisterClipboardFormat("application/x-zorvik-bench");
    if (!peer.IsConnected() || !clipboard.Open(nullptr) || !clipboard.Empty() ||
        !clipboard.SetData(format, data.data(), data.size())) {
        state.SkipWithError("no clipboard");
        return;
    }
    clipboard.Close();
    for (auto _ : state)
        if (peer.Read("application/x-zorvik-bench").value_or("").size() != data.size())
            state.SkipWithError("the peer read something else");
}
BENCHMARK(PeerReads1MiB)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv)
{
    hostDisplay = XOpenDisplay(nullptr);
    if (hostDisplay == nullptr) {
        std::fprintf(stderr, "PlatformX11Bench: no display (run it under xvfb-run)\n");
        return 1;
    }
    hostWindow = XCreateSimpleWindow(hostDisplay, DefaultRootWindow(hostDisplay), 0, 0, 800, 600, 0, 0, 0);
    XMapWindow(hostDisplay, hostWindow);
    XSync(hostDisplay, False);
    return ZorvikBench::RunBenchmarks(argc, argv, {.randomInterleaving = true}, [&](const auto& reporter) {
        reporter.PrintMedianRatio("40 x 40 redraw of an 800 x 600 editor shown in X / headless",
                                  "RedrawShownInX/repeats:9", "RedrawHeadless/repeats:9", 0);
        std::printf("  (wall time without a goal: the display server draws the redraw in a process of its own, which "
                    "a busy machine schedules late; the 2 meant holds only on a quiet machine)\n");
        reporter.PrintMilliseconds("1 MiB copied, read by another program", "PeerReads1MiB", 20);
        XDestroyWindow(hostDisplay, hostWindow);
        XCloseDisplay(hostDisplay);
    });
}
