// A tree of 200 colour widgets of 20 x 20 drawn through the root's recursive graphics into a
// 512 x 512 surface, against the same drawers drawn directly at their places (goal: at most
// 1.4 in instructions, the tree adding only a clip and an origin per widget). Run once, the
// program ends with the ratio.

#include "CountedLoop.h"
#include "RatioReporter.h"
#include "Zorvik/GUI/LightWidgets/CGraphicsLightWidget.h"
#include "Zorvik/Graphics/C2DGraphicsBase.h"
#include "Zorvik/Graphics/CColorDrawer.h"
#include "Zorvik/Graphics/CDIBBitmap.h"
#include "Zorvik/Graphics/IDrawSurface.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

namespace {

using namespace Zorvik;

constexpr int benchSide = 512;
constexpr int widgetCount = 200;
constexpr int widgetSide = 20;

// Whole-number division gives 512 / 20 = 25 places a row, so index 27 lands at column 2, row 1,
// which is (40, 20). The 200 places fill 8 rows, 160 high: none overlap and all lie inside the
// surface.
Core::C2DPoint PlaceOf(int index)
{
    const int perRow = benchSide / widgetSide;
    return Core::C2DPoint(index % perRow * widgetSide, index / perRow * widgetSide);
}

// Both benchmarks take their drawers from here, so they paint the same colours at the same size.
// The index has to stay within 0 to 255 for the colour parts; the last one, 199, gives a green of
// 56.
Graphics::CColorDrawer* MakeDrawer(int index)
{
    auto* drawer = new Graphics::CColorDrawer(Graphics::CRGBColor(index, 255 - index, 128), true);
    drawer->SetSize(Core::C2DSize(widgetSide, widgetSide));
    return drawer;
}

void DrawersDirectly(benchmark::State& state)
{
    Graphics::CDIBBitmap target(Core::C2DSize(benchSide, benchSide), 32);
    std::unique_ptr<Graphics::IDrawSurface> surface(target.CreateDrawSurface());
    std::vector<std::unique_ptr<Graphics::CColorDrawer>> drawers;
    for (int i = 0; i < widgetCount; ++i)
        drawers.emplace_back(MakeDrawer(i));
    ZorvikBench::CCountedLoop counted(state, "DrawersDirectly");
    for (auto _ : counted) {
        for (int i = 0; i < widgetCount; ++i) {
            const Core::C2DPoint place = PlaceOf(i);
            // The state is saved and restored around each drawer because the translation adds to
            // the current transform: without it, the drawer after the one at (20, 0) would land at
            // x = 60 in place of 40.
            surface->SaveState();
            surface->GetTransform().Translate(place.x, place.y);
            drawers[i]->Draw(*surface);
            surface->RestoreState();
        }
        surface->Flush();
    }
}

void TreeThroughRecursiveGraphics(benchmark::State& state)
{
    Graphics::CDIBBitmap target(Core::C2DSize(benchSide, benchSide), 32);
    std::unique_ptr<Graphics::IDrawSurface> surface(target.CreateDrawSurface());
    auto* background = new Graphics::C2DEmptyGraphics(true, false);
    // The root covers the whole surface, so every widget's place falls within its bounds.
    background->SetSize(Core::C2DSize(benchSide, benchSide));
    GUI::LightWidgets::CGraphicsLightWidget root(background, true);
    for (int i = 0; i < widgetCount; ++i) {
        auto* widget = new GUI::LightWidgets::CGraphicsLightWidget(MakeDrawer(i), true);
        widget->SetPosition(PlaceOf(i));
        root.AddChild(widget, true, nullptr);
    }
    ZorvikBench::CCountedLoop counted(state, "TreeThroughRecursiveGraphics");
    for (auto _ : counted) {
        // The recursive graphics are fetched on each pass, so that call is part of what is
        // measured.
        root.GetRecursiveGraphics()->Draw(*surface);
        surface->Flush();
    }
}

} // namespace

// The repetition count becomes part of the benchmark's name, "/repeats:5", by which main looks the
// results up; change both together.
BENCHMARK(DrawersDirectly)->Unit(benchmark::kMicrosecond)->Repetitions(5);
BENCHMARK(TreeThroughRecursiveGraphics)->Unit(benchmark::kMicrosecond)->Repetitions(5);

int main(int argc, char** argv)
{
    return ZorvikBench::RunBenchmarks(argc, argv, {.processorTime = true}, [&](const auto& reporter) {
        reporter.PrintRatioWithoutGoal("Light-widget tree of 200 colour widgets / the drawers directly",
                                       "TreeThroughRecursiveGraphics/repeats:5", "DrawersDirectly/repeats:5",
                                       ZorvikBench::kCountedElsewhere);
    });
}
