// Repainting a 10 x 10 invalidated rectangle of a 512 x 512 widget with a 24-bit off-screen
// buffer (mode 2), against repainting all of it. With the buffer only the dirty part is drawn
// again and copied. The program ends with the ratio of the two times per repaint; its goal is
// counted in instructions by `make bench-count`.

#include "Zorvik/GUI/CWidget.h"
#include "Zorvik/Graphics/CColorDrawer.h"

#include "Platform/Backends/Headless/CHeadlessDriver.h"
#include "Platform/Win32/Constants.h"
#include "Platform/Win32/Painting.h"
#include "Platform/Win32/Windows.h"

#include "CountedLoop.h"
#include "RatioReporter.h"

#include <benchmark/benchmark.h>

namespace {

const char* const topClass = "NativeWidgetPaintBenchTop";

// A 512 x 512 colour widget drawn through its buffer.
class CPaintWidget : public Zorvik::GUI::CWidget {
public:
    explicit CPaintWidget(Platform::HWND parent)
    {
        SetOffscreenMode(2);
        SetSize(Zorvik::Core::C2DSize(512, 512));
        CreateChildWindow(parent, true, false, 0);
    }
    bool CreateInWidget(Zorvik::GUI::IWidget& parent) override { return CreateChildWindow(parent, true, false, 0); }
    Zorvik::Graphics::I2DGraphics* GetGraphics() override { return &m_content; }

private:
    Zorvik::Graphics::CColorDrawer m_content{Zorvik::Graphics::CRGBColor(40, 120, 200), true};
};

void Repaint(benchmark::State& state, const char* countedName, const Zorvik::Core::C2DRectangle& area)
{
    Platform::HWND top = Platform::CreateWindowEx(0, topClass, "", Platform::WS_VISIBLE, 0, 0, 512, 512, nullptr,
                                                  nullptr, nullptr, nullptr);
    {
        CPaintWidget widget(top);
        Platform::UpdateWindow(widget.GetSystemObject());
        ZorvikBench::CCountedLoop counted(state, countedName);
        for (auto _ : counted) {
            widget.Invalidate(area);
            Platform::UpdateWindow(widget.GetSystemObject());
        }
    }
    Platform::DestroyWindow(top);
}

void RepaintAll(benchmark::State& state)
{
    Repaint(state, "RepaintAll", Zorvik::Core::C2DRectangle(0, 0, 512, 512));
}

void RepaintSmallRectangle(benchmark::State& state)
{
    Repaint(state, "RepaintSmallRectangle", Zorvik::Core::C2DRectangle(100, 100, 10, 10));
}

} // namespace

BENCHMARK(RepaintAll)->Unit(benchmark::kMicrosecond);
BENCHMARK(RepaintSmallRectangle)->Unit(benchmark::kMicrosecond);

int main(int argc, char** argv)
{
    Platform::Headless::CHeadlessDriver driver;
    Platform::WNDCLASSEX record;
    record.cbSize = sizeof(record);
    record.lpfnWndProc = &Platform::DefWindowProc;
    record.lpszClassName = topClass;
    Platform::RegisterClassEx(&record);
    return ZorvikBench::RunBenchmarks(argc, argv, {.processorTime = true}, [&](const auto& reporter) {
        reporter.PrintRatioWithoutGoal("mode-2 widget repaint of 10 x 10 / of 512 x 512", "RepaintSmallRectangle",
                                       "RepaintAll", ZorvikBench::kCountedElsewhere);
    });
}
