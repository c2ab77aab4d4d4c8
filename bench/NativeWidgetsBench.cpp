// Sending WM_MOUSEMOVE to a window bound to a native widget (pre-processing with mouse
// tracking, the default handler, post-processing) against the same message to a window with a
// bare procedure that only tracks the mouse. The program ends with the ratio of the two times
// per message (goal: at most 3).

#include "Zorvik/GUI/CWidgetBase.h"

#include "Platform/Backends/Headless/CHeadlessDriver.h"
#include "Platform/Win32/Constants.h"
#include "Platform/Win32/Input.h"
#include "Platform/Win32/Messages.h"
#include "Platform/Win32/Windows.h"

#include "RatioReporter.h"

#include <benchmark/benchmark.h>

namespace {

const char* const bareClass = "NativeWidgetsBenchBare";
const char* const widgetClass = "NativeWidgetsBenchWidget";

Platform::LRESULT BareProcedure(Platform::HWND hwnd, Platform::UINT message, Platform::WPARAM wParam,
                                Platform::LPARAM lParam)
{
    if (message == Platform::WM_MOUSEMOVE) {
        Platform::TRACKMOUSEEVENT track;
        track.dwFlags = Platform::TME_HOVER | Platform::TME_LEAVE;
        track.hwndTrack = hwnd;
        Platform::TrackMouseEvent(&track);
        return 0;
    }
    return Platform::DefWindowProc(hwnd, message, wParam, lParam);
}

// The least a native widget is: the widget base bound to a window.
class CBenchWidget : public Zorvik::GUI::CWidgetBase {
public:
    explicit CBenchWidget(Platform::HWND hwnd) { Attach(hwnd); }
    void SetEraseBackground(bool) override {}
    void SetOffscreenMode(int) override {}
    Zorvik::Graphics::I2DDrawer* GetDrawer() override { return nullptr; }
};

Platform::HWND CreateBenchWindow(const char* className)
{
    return Platform::CreateWindowEx(0, className, "", Platform::WS_VISIBLE, 0, 0, 100, 100, nullptr, nullptr,
                                    nullptr, nullptr);
}

void RegisterBenchClass(const char* className, Platform::WNDPROC procedure)
{
    Platform::WNDCLASSEX record;
    record.cbSize = sizeof(record);
    record.lpfnWndProc = procedure;
    record.lpszClassName = className;
    Platform::RegisterClassEx(&record);
}

void SendMouseMoves(benchmark::State& state, Platform::HWND hwnd)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(Platform::SendMessage(hwnd, Platform::WM_MOUSEMOVE, 0, (10 << 16) | 10));
}

void BareProcedureMouseMove(benchmark::State& state)
{
    Platform::HWND hwnd = CreateBenchWindow(bareClass);
    SendMouseMoves(state, hwnd);
    Platform::DestroyWindow(hwnd);
}

void WidgetBaseMouseMove(benchmark::State& state)
{
    Platform::HWND hwnd = CreateBenchWindow(widgetClass);
    {
        CBenchWidget widget(hwnd);
        SendMouseMoves(state, hwnd);
    }
}

} // namespace

BENCHMARK(BareProcedureMouseMove)->Unit(benchmark::kNanosecond);
BENCHMARK(WidgetBaseMouseMove)->Unit(benchmark::kNanosecond);

int main(int argc, char** argv)
{
    Platform::Headless::CHeadlessDriver driver;
    RegisterBenchClass(bareClass, &BareProcedure);
    RegisterBenchClass(widgetClass, &Platform::DefWindowProc);
    return ZorvikBench::RunBenchmarks(argc, argv, {.processorTime = true}, [&](const auto& reporter) {
        reporter.PrintRatio("widget base WM_MOUSEMOVE / bare procedure", "WidgetBaseMouseMove",
                            "BareProcedureMouseMove", 3);
    });
}
