// Painting a 512 x 512 light-widget tree through the GL adapter (the same cairo drawing, one
// texture upload and one quad, the swap's read-back into the window's pixels) against the least
// a GL window of that size and format paints, a clear and the swap (goal: at most 2.5: the
// frame itself, the tree's fill of the whole window rasterised once more, and the widgets), and
// against the plain adapter (no goal), in one run. With Mesa's software rasteriser, as on this
// machine, the GL side is bound by rasterising in the processor what a graphics card does in
// hardware: the clear, the quad and the resolve of a 4-sample framebuffer.

#include "GUI/LightWidgetFixtures.h"
#include "RatioReporter.h"
#include "Zorvik/GUI/CLightWidgetAdapter.h"
#include "Zorvik/GUI/OpenGL/CGLLightWidgetAdapter.h"
#include "Zorvik/GUI/OpenGL/COpenGLWidgetBase.h"

#include "Platform/GL/GLCalls.h"

#include "Platform/Win32/Painting.h"

#include <benchmark/benchmark.h>

#include <memory>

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

// The tree asks for the redraw, so the plain adapter draws it into its buffer again rather than
// only copying the buffer.
template <typename TAdapter>
void AskForRedraw(TAdapter& adapter, Platform::HWND)
{
    adapter.GetRootLightWidget()->Invalidate();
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
        // Steady painting only: the GL driver compiles its shaders at a context's first paints.
        for (int paint = 0; paint < 20; ++paint) {
            AskForRedraw(adapter, window);
            Platform::UpdateWindow(window);
        }
        for (auto _ : state) {
            AskForRedraw(adapter, window);
            Platform::UpdateWindow(window);
        }
        adapter.DestroySystemObject();
    }
    Platform::DestroyWindow(top);
    Platform::UnregisterClass(CTestWidget::ClassName, nullptr);
}

// The least a GL window of the adapter's size and format paints: a clear and the swap (on the
// software rasteriser, the resolve of its multisampled framebuffer and the copy into the
// window's pixels).
class CBareGLFrame : public GUI::OpenGL::COpenGLWidgetBase {
public:
    // The tree only gives the frame its size; PaintTree hands over every tree it makes.
    CBareGLFrame(GUI::ILightWidget* root, bool) : COpenGLWidgetBase(true), m_root(root)
    {
        SetSize(root->GetGraphics()->GetSize());
    }

protected:
    void OnGLSize() override {}
    void OnGLPaint() override { glClear(GL_COLOR_BUFFER_BIT); }

private:
    std::unique_ptr<GUI::ILightWidget> m_root;
};

// No tree is shown: the window itself is marked for painting.
template <>
void AskForRedraw(CBareGLFrame&, Platform::HWND window)
{
    Platform::InvalidateRect(window, nullptr, false);
}

void BareGLFramePaint(benchmark::State& state)
{
    PaintTree<CBareGLFrame>(state);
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
BENCHMARK(BareGLFramePaint)->Unit(benchmark::kMicrosecond);

int main(int argc, char** argv)
{
    return ZorvikBench::RunBenchmarks(argc, argv, {}, [&](const auto& reporter) {
        reporter.PrintRatio("512 x 512 light-widget tree painted through the GL adapter / a bare GL frame of its size "
                            "and format",
                            "GLAdapterPaint", "BareGLFramePaint", 2.5);
        reporter.PrintRatioWithoutGoal("512 x 512 light-widget tree painted through the GL adapter / the plain adapter",
                                       "GLAdapterPaint", "PlainAdapterPaint",
                                       "a software rasteriser paints the GL side in the processor; the line above "
                                       "holds its goal");
    });
}
