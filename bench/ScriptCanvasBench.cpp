// What a canvas's render script pays to draw: a CANVAS render script drawing 100 segments
// (MoveTo, LineTo, then StrokePath) against the same 100 segments drawn from C++ on the
// drawing surface, on the same 200 x 100 bitmap. Run once, the program ends with the ratio of
// the two (goal: at most 5).

#include "BenchTextSource.h"
#include "RatioReporter.h"

#include "Zorvik/AngelScriptEngine/OptionalScriptAPIs.h"
#include "Zorvik/AppEngineAngelScript/CASAppScriptEngine.h"
#include "Zorvik/AppEngineAngelScript/RegisterGraphics.h"
#include "Zorvik/Core/ICommand.h"
#include "Zorvik/Graphics/CDIBBitmap.h"
#include "Zorvik/Graphics/IDrawSurface.h"
#include "Zorvik/SkinEngine/UI/CScriptCanvasGraphics.h"

#include <benchmark/benchmark.h>

#include <memory>

namespace {

using namespace Zorvik;

constexpr int kSegments = 100;

// Each draw starts a new path: the path is not part of the surface's saved state.
constexpr char kRenderScript[] = R"(Zv::Graphics::Context@ c = Zv::Graphics::GetCurrentContext();
    Zv::Graphics::DrawPath@ path = c.path;
    path.Clear();
    for (int i = 0; i < 100; ++i) { path.MoveTo(i * 2, 0); path.LineTo(200 - i * 2, 100); }
    c.StrokePath();)";

struct CTarget {
    Graphics::CDIBBitmap bitmap{Core::C2DSize(200, 100), 32};
    std::unique_ptr<Graphics::IDrawSurface> surface{bitmap.CreateDrawSurface()};
};

void ScriptCanvasSegments(benchmark::State& state)
{
    AngelScriptEngine::SetOptionalScriptBinding("Zv::Graphics", &AppEngineAngelScript::RegisterGraphics);
    AppEngineAngelScript::CASAppScriptEngine engine;
    engine.Init();
    engine.EnableExtension("Zv::Graphics");
    const std::unique_ptr<Core::ICommand> render(engine.CreateScriptCommand(kRenderScript, nullptr, BenchSource("bench")));
    if (!engine.CompileScripts(nullptr))
        state.SkipWithError("the render script does not compile");
    AppEngine::CScriptCanvasGraphics canvas(render.get(), false, false);
    CTarget target;
    for (auto _ : state)
        canvas.Draw(*target.surface);
    engine.Disconnect();
}

// What the canvas does around its script, then the same segments.
void NativeSegments(benchmark::State& state)
{
    CTarget target;
    Graphics::IDrawSurface& surface = *target.surface;
    for (auto _ : state) {
        surface.SaveState();
        surface.GetTransform().Scale(1.0, 1.0);
        Graphics::IDrawPath& path = surface.GetPath();
        path.Clear();
        for (int i = 0; i < kSegments; ++i) {
            path.MoveTo(i * 2, 0);
            path.LineTo(200 - i * 2, 100);
        }
        surface.StrokePath();
        surface.RestoreState();
    }
}

} // namespace

BENCHMARK(ScriptCanvasSegments);
BENCHMARK(NativeSegments);

int main(int argc, char** argv)
{
    // Processor time: single-thread work, on a machine that is often busy.
    return ZorvikBench::RunBenchmarks(argc, argv, {.processorTime = true}, [&](const auto& reporter) {
        reporter.PrintRatio("a CANVAS render script drawing 100 segments (MoveTo, LineTo, StrokePath) / the same 100 "
                            "segments drawn from C++ on the IDrawSurface",
                            "ScriptCanvasSegments", "NativeSegments", 5);
    });
}
