// The editor wrapper in a host's X window, its windows on the module's editor thread against
// the same editor whose windows live on the host's thread and are pumped by its idle calls: the
// host's open until the first frame is shown (goal: at most 1.5), and a drag's pointer motion
// until the frame that follows it (goal: at most 1.5). Then how often the editor thread of an
// open editor with nothing moving wakes while the host idles it every 40 ms (goal: at most 25 a
// second). Both sides wait for other threads (the display server, the editor thread), which
// follow the scheduler: each runs 10 repetitions in random interleaving and the median ratio
// counts.
#include "PlatformX11/ColouredEditor.h"
#include "PlatformX11/HostedEffect.h"
#include "PlatformX11/X11TestHost.h"
#include "RatioReporter.h"

#include "ZorvikExt/VSTPlugin/VSTPlugEditor.h"

#include "Platform/Backends/X11/CX11Display.h"
#include "Platform/Win32/DisplayBackend.h"

#include <X11/extensions/XTest.h>

#include <chrono>
#include <cstdio>
#include <fstream>
#include <string>
#include <thread>

namespace {

namespace Vst2 = Platform::Vst2;
using X11Tests::CColouredEditor;
using X11Tests::CHostedEffect;
using X11Tests::CX11TestHost;

// The X11 back-end, except that editors keep their windows on the host's thread.
class CHostThreadDisplay final : public Platform::IDisplayBackend {
public:
    Platform::HWND AdoptHostWindow(void* id) override { return X11().AdoptHostWindow(id); }
    void ReleaseHostWindow(Platform::HWND hwnd) override { X11().ReleaseHostWindow(hwnd); }
    void OnWindowChanged(Platform::HWND hwnd) override { X11().OnWindowChanged(hwnd); }
    void OnWindowDestroyed(Platform::HWND hwnd) override { X11().OnWindowDestroyed(hwnd); }
    void OnPixelsChanged(Platform::HWND hwnd, const Platform::RECT& rect) override { X11().OnPixelsChanged(hwnd, rect); }
    Platform::IGLWindowProvider* GetGLWindowProvider() override { return X11().GetGLWindowProvider(); }

private:
    static Platform::IDisplayBackend& X11() { return Platform::X11::CX11Display::GetInstance(); }
};

// The coloured editor, all red while the pointer was last seen on its left half, else all blue.
class CFollowingEditor : public CColouredEditor {
public:
    CFollowingEditor()
    {
        log.handler = [this](Platform::HWND hwnd, Platform::UINT message, Platform::WPARAM, Platform::LPARAM lParam,
                             Platform::LRESULT& answer) {
            if (message == Platform::WM_MOUSEMOVE) {
                left = static_cast<std::int16_t>(lParam & 0xFFFF) < 200;
                Platform::InvalidateRect(hwnd, nullptr, false);
            } else if (message == Platform::WM_PAINT) {
                Platform::PAINTSTRUCT paint;
                Platform::BeginPaint(hwnd, &paint);
                cairo_surface_t* surface = Platform::CreateSurfaceForDC(paint.hdc);
                cairo_t* cr = cairo_create(surface);
                cairo_set_source_rgb(cr, left ? 1 : 0, 0, left ? 0 : 1);
                cairo_paint(cr);
                cairo_destroy(cr);
                cairo_surface_destroy(surface);
                Platform::EndPaint(hwnd, &paint);
                answer = 0;
                return true;
            }
            return false;
        };
    }

    bool left = true;
};

CX11TestHost* host = nullptr;
CHostThreadDisplay hostThreadDisplay;

// The editor's frame as the server shows it, 0xRRGGBB.
std::uint32_t ShownPixel()
{
    return host->GetPixel(host->GetEditorWindow(), 10, 10);
}

// The host idles the editor until the server shows the colour.
void IdleUntilShown(CHostedEffect& effect, std::uint32_t colour)
{
    while (ShownPixel() != colour) {
        effect.Dispatch(Vst2::effEditIdle);
        std::this_thread::yield();
    }
}

void OpenUntilShown(benchmark::State& state, bool editorThread)
{
    Platform::SetDisplayBackend(editorThread ? nullptr : &hostThreadDisplay);
    CHostedEffect effect;
    CColouredEditor gui;
    effect.setEditor(new ZorvikExt::VSTPlugin::VSTPlugEditor(&effect, &gui));
    for (auto _ : state) {
        if (effect.Dispatch(Vst2::effEditOpen, 0, host->GetWindowId()) != 1) {
            state.SkipWithError("no display");
            break;
        }
        IdleUntilShown(effect, 0xFF0000);
        state.PauseTiming();
        effect.Dispatch(Vst2::effEditClose);
        while (host->GetEditorWindow() != None)
            effect.Dispatch(Vst2::effEditIdle);
        state.ResumeTiming();
    }
    effect.setEditor(nullptr);
    Platform::SetDisplayBackend(nullptr);
}

// Over the editor's left or right half.
void MovePointer(bool left)
{
    XTestFakeMotionEvent(host->GetDisplay(), DefaultScreen(host->GetDisplay()), left ? 100 : 300, 150, CurrentTime);
    XFlush(host->GetDisplay());
}

void DragUntilShown(benchmark::State& state, bool editorThread)
{
    Platform::SetDisplayBackend(editorThread ? nullptr : &hostThreadDisplay);
    CHostedEffect effect;
    CFollowingEditor gui;
    effect.setEditor(new ZorvikExt::VSTPlugin::VSTPlugEditor(&effect, &gui));
    MovePointer(true);
    if (effect.Dispatch(Vst2::effEditOpen, 0, host->GetWindowId()) != 1)
        state.SkipWithError("no display");
    IdleUntilShown(effect, 0xFF0000);
    bool left = true;
    for (auto _ : state) {
        left = !left;
        MovePointer(left);
        IdleUntilShown(effect, left ? 0xFF0000 : 0x0000FF);
    }
    effect.Dispatch(Vst2::effEditClose);
    effect.setEditor(nullptr);
    Platform::SetDisplayBackend(nullptr);
}

void OpenOnEditorThread(benchmark::State& state) { OpenUntilShown(state, true); }
void OpenOnHostThread(benchmark::State& state) { OpenUntilShown(state, false); }
void DragOnEditorThread(benchmark::State& state) { DragUntilShown(state, true); }
void DragOnHostThread(benchmark::State& state) { DragUntilShown(state, false); }

// The thread's voluntary context switches: how often it slept and woke again.
long CountWakeUps(Platform::DWORD thread)
{
    std::ifstream status("/proc/self/task/" + std::to_string(thread) + "/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind("voluntary_ctxt_switches:", 0) == 0)
            return std::stol(line.substr(line.find(':') + 1));
    return -1;
}

void PrintWakeUpsAtRest()
{
    CHostedEffect effect;
    CColouredEditor gui;
    effect.setEditor(new ZorvikExt::VSTPlugin::VSTPlugEditor(&effect, &gui));
    if (effect.Dispatch(Vst2::effEditOpen, 0, host->GetWindowId()) == 1) {
        IdleUntilShown(effect, 0xFF0000);
        const Platform::DWORD thread = Platform::GetWindowThreadProcessId(gui.window, nullptr);
        const long before = CountWakeUps(thread);
        for (int call = 0; call < 50; ++call) {
            effect.Dispatch(Vst2::effEditIdle);
            std::this_thread::sleep_for(std::chrono::milliseconds(40));
        }
        const long after = CountWakeUps(thread);
        std::printf("Editor thread wake-ups a second, open editor at rest: %.1f (goal: at most 25)\n",
                    static_cast<double>(after - before) / 2.0);
        effect.Dispatch(Vst2::effEditClose);
    }
    effect.setEditor(nullptr);
}

} // namespace

constexpr int kRepetitions = 10;
constexpr double kRepetitionSeconds = 0.1;

BENCHMARK(OpenOnEditorThread)->Unit(benchmark::kMillisecond)->Repetitions(kRepetitions)->MinTime(kRepetitionSeconds);
BENCHMARK(OpenOnHostThread)->Unit(benchmark::kMillisecond)->Repetitions(kRepetitions)->MinTime(kRepetitionSeconds);
BENCHMARK(DragOnEditorThread)->Unit(benchmark::kMicrosecond)->Repetitions(kRepetitions)->MinTime(kRepetitionSeconds);
BENCHMARK(DragOnHostThread)->Unit(benchmark::kMicrosecond)->Repetitions(kRepetitions)->MinTime(kRepetitionSeconds);

int main(int argc, char** argv)
{
    CX11TestHost window(400, 300);
    if (window.GetDisplay() == nullptr) {
        std::fprintf(stderr, "VSTPlugEditorX11Bench: no display (run it under xvfb-run)\n");
        return 1;
    }
    host = &window;
    return ZorvikBench::RunBenchmarks(argc, argv, {.randomInterleaving = true}, [](const auto& reporter) {
        reporter.PrintMedianRatio("Open to the first shown frame, editor thread / host's thread",
                                  "OpenOnEditorThread/min_time:0.100/repeats:10", "OpenOnHostThread/min_time:0.100/repeats:10",
                                  1.5);
        reporter.PrintMedianRatio("Drag motion to the shown frame, editor thread / host's thread",
                                  "DragOnEditorThread/min_time:0.100/repeats:10", "DragOnHostThread/min_time:0.100/repeats:10",
                                  1.5);
        PrintWakeUpsAtRest();
    });
}
