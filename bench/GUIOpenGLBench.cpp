// Painting a 512 x 512 light-widget tree through the GL adapter (the same cairo drawing, one
// texture upload and one quad, the swap's read-back into the window's pixels) against the
// plain adapter, in one run (goal: at most 2). With Mesa's software rasteriser the GL side is
// bound by rasterising the clear, the quad and the resolve of a 4-sample framebuffer.

#include "GUI/LightWidgetFixtures.h"
#include "RatioReporter.h"
#include "Zorvik/GUI/CLightWidgetAdapter.h"
#include "Zorvik/GUI/OpenGL/CGLLightWidgetAdapter.h"

#include "Platform/Win32/Painting.h"

#include <benchmark/benchmark.h>

namespace {

using namespace Zorvik;
using Core::C2DRectangle;
using Graphics::CRGBColor;

// A grey root with a grid of 8 x 8 coloured widgets of 64 x 64.
GUI::ILightWidget* MakeTree()
{
    auto root = GUI::Tests::MakeColorWidget(C2DRectangle(0, 0, 512, 512), CRGBColor(128, 128, 128));
    for (int row = 0; row < 8; ++row)
        for (int column = 0; column < 8; ++column)
            root->AddChild(GUI::Tests::MakeColorWidget(C2DRectangle(column * 64 + 4, row * 64 + 4, 56, 56),
                                                       CRGBColor(static_cast<std::uint8_t>(row * 32), 64,
                                                                 static_cast<std::uint8_t>(column * 32)))
                               .release(),
                           true, nullptr);
    return root.release();
}

template <typename TAdapter>
void PaintTree(benchmark::State& state)
{
    Platform::Headless::CHeadlessDriver driver;
    CTestWidget::RegisterClass();
    CTestWidget host;
    Platform::HWND top = Platform::CreateWindowEx(0, CTestWidget::ClassName, "", Platform::WS_POPUP | Platform::WS_VISIBLE,
                                                  0, 0, 600, 600, nullptr, nullptr, nullptr, &host);
    {
        TAdapter adapter(MakeTree(), true);
        if (!adapter.CreateInWidget(host))
            state.SkipWithError("no window");
        const Platform::HWND window = adapter.GetSystemObject();
        // The tree asks for the redraw, so the plain adapter draws it into its buffer again
        // rather than only copying the buffer.
        GUI::ILightWidget* root = adapter.GetRootLightWidget();
        // Steady painting only: the GL driver compiles its shaders at a context's first paints.
        for (int paint = 0; paint < 20; ++paint) {
            root->Invalidate();
            Platform::UpdateWindow(window);
        }
        for (auto _ : state) {
            root->Invalidate();
            Platform::UpdateWindow(window);
        }
        adapter.DestroySystemObject();
    }
    Platform::DestroyWindow(top);
    Platform::UnregisterClass(CTestWidget::ClassName, nullptr);
}

void PlainAdapterPaint(benchmark::State& state)
{
    PaintTree<GUI::CLightWidgetAdapter>(state);
}

void GLAdapterPaint(benchmark::State& state)
{
    PaintTree<GUI::OpenGL::CGLLightWidgetAdapter>(state);
}

} // namespace

BENCHMARK(PlainAdapterPaint)->Unit(benchmark::kMicrosecond);
BENCHMARK(GLAdapterPaint)->Unit(benchmark::kMicrosecond);

int main(int argc, char** argv)
{
    return ZorvikBench::RunBenchmarks(argc, argv, {}, [&](const auto& reporter) {
        reporter.PrintRatio("512 x 512 light-widget tree painted through the GL adapter / the plain adapter",
                            "GLAdapterPaint", "PlainAdapterPaint", 2);
    });
}
