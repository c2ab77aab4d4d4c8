// A small redraw of a large editor shown in the host's X window, against the same redraw of an
// editor the display does not show, in one run under a display server.
#include "RatioReporter.h"

#include "Platform/Gdi/GdiCairo.h"
#include "Platform/Win32/DisplayBackend.h"
#include "Platform/Win32/Messages.h"
#include "Platform/Win32/Painting.h"
#include "Platform/Win32/Windows.h"

#include <X11/Xlib.h>
#include <cairo.h>

#include <cstdint>
#include <cstdio>

namespace {

const char* const editorClass = "PlatformX11BenchEditor";

// Paints what it is asked to in one colour, alternating, so every redraw changes pixels.
Platform::LRESULT EditorProcedure(Platform::HWND hwnd, Platform::UINT message, Platform::WPARAM wParam,
                                  Platform::LPARAM lParam)
{
    static bool light = false;
    if (message != Platform::WM_PAINT)
        return Platform::DefWindowProc(hwnd, message, wParam, lParam);
    Platform::PAINTSTRUCT paint;
    Platform::BeginPaint(hwnd, &paint);
    cairo_surface_t* surface = Platform::CreateSurfaceForDC(paint.hdc);
    cairo_t* cr = cairo_create(surface);
    const Platform::RECT& r = paint.rcPaint;
    light = !light;
    cairo_set_source_rgb(cr, light ? 0.9 : 0.1, 0.4, 0.6);
    cairo_rectangle(cr, r.left, r.top, r.right - r.left, r.bottom - r.top);
    cairo_fill(cr);
    cairo_destroy(cr);
    cairo_surface_destroy(surface);
    Platform::EndPaint(hwnd, &paint);
    return 0;
}

Platform::HWND CreateEditor(Platform::HWND parent)
{
    return Platform::CreateWindowEx(0, editorClass, "", Platform::WS_CHILD | Platform::WS_VISIBLE, 0, 0, 800, 600,
                                    parent, nullptr, nullptr, nullptr);
}

void Redraw40x40(benchmark::State& state, Platform::HWND editor)
{
    Platform::ProcessPendingMessages();
    const Platform::RECT area{380, 280, 420, 320};
    for (auto _ : state) {
        Platform::InvalidateRect(editor, &area, false);
        Platform::ProcessPendingMessages();
    }
}

void RedrawHeadless(benchmark::State& state)
{
    // A host window the display does not know: its children stay in the layer's pixels.
    Platform::HWND host = Platform::CreateForeignWindow(nullptr, Platform::WS_VISIBLE, 0, 0, 800, 600);
    Platform::HWND editor = CreateEditor(host);
    Redraw40x40(state, editor);
    Platform::DestroyWindow(host);
}

Display* hostDisplay = nullptr;
Window hostWindow = None;

void RedrawShownInX(benchmark::State& state)
{
    Platform::HWND host = Platform::AdoptHostWindow(reinterpret_cast<void*>(static_cast<std::uintptr_t>(hostWindow)));
    if (host == nullptr) {
        state.SkipWithError("no display");
        return;
    }
    Platform::HWND editor = CreateEditor(host);
    Redraw40x40(state, editor);
    Platform::ReleaseHostWindow(host);
}

} // namespace

BENCHMARK(RedrawHeadless)->Unit(benchmark::kMicrosecond);
BENCHMARK(RedrawShownInX)->Unit(benchmark::kMicrosecond);

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    hostDisplay = XOpenDisplay(nullptr);
    if (hostDisplay == nullptr) {
        std::fprintf(stderr, "PlatformX11Bench: no display (run it under xvfb-run)\n");
        return 1;
    }
    hostWindow = XCreateSimpleWindow(hostDisplay, DefaultRootWindow(hostDisplay), 0, 0, 800, 600, 0, 0, 0);
    XMapWindow(hostDisplay, hostWindow);
    XSync(hostDisplay, False);
    Platform::WNDCLASSEX record;
    record.cbSize = sizeof(record);
    record.lpfnWndProc = &EditorProcedure;
    record.lpszClassName = editorClass;
    Platform::RegisterClassEx(&record);
    ZorvikBench::CRatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    reporter.PrintRatio("40 x 40 redraw of an 800 x 600 editor shown in X / headless", "RedrawShownInX",
                        "RedrawHeadless", 2);
    XDestroyWindow(hostDisplay, hostWindow);
    XCloseDisplay(hostDisplay);
    return 0;
}
