// The drawing surface against the plain cairo calls it wraps, on the same 512 x 512 target:
// filling a rectangle and painting a bitmap. Run once, the program ends with the two ratios
// (goal: at most 1.2, the surface being a thin layer).

#include "RatioReporter.h"
#include "Zorvik/Graphics/CDIBBitmap.h"
#include "Zorvik/Graphics/IDrawSurface.h"

#include <benchmark/benchmark.h>

#include <cairo.h>
#include <memory>

namespace {

using namespace Zorvik;

constexpr int benchSide = 512;

struct CBenchTargets {
    Graphics::CDIBBitmap target{Core::C2DSize(benchSide, benchSide), 32};
    Graphics::CDIBBitmap picture{Core::C2DSize(benchSide, benchSide), 32};
};

cairo_surface_t* ImageOver(Graphics::IBitmap& bitmap)
{
    return cairo_image_surface_create_for_data(static_cast<unsigned char*>(bitmap.GetBits()), CAIRO_FORMAT_ARGB32,
                                               benchSide, benchSide, benchSide * 4);
}

void FillPlainCairo(benchmark::State& state)
{
    CBenchTargets targets;
    cairo_surface_t* surface = ImageOver(targets.target);
    cairo_t* cr = cairo_create(surface);
    for (auto _ : state) {
        cairo_new_path(cr);
        cairo_rectangle(cr, 0, 0, benchSide, benchSide);
        cairo_set_source_rgb(cr, 0.2, 0.4, 0.6);
        cairo_fill_preserve(cr);
    }
    cairo_destroy(cr);
    cairo_surface_destroy(surface);
}

void FillDrawSurface(benchmark::State& state)
{
    CBenchTargets targets;
    std::unique_ptr<Graphics::IDrawSurface> surface(targets.target.CreateDrawSurface());
    for (auto _ : state) {
        surface->GetPath().Clear();
        surface->GetPath().Rectangle(0, 0, benchSide, benchSide);
        surface->GetSource().SetRGB(0.2, 0.4, 0.6);
        surface->FillPath();
    }
}

void PaintBitmapPlainCairo(benchmark::State& state)
{
    CBenchTargets targets;
    cairo_surface_t* surface = ImageOver(targets.target);
    cairo_surface_t* picture = ImageOver(targets.picture);
    cairo_t* cr = cairo_create(surface);
    for (auto _ : state) {
        cairo_set_source_surface(cr, picture, 0, 0);
        cairo_paint(cr);
    }
    cairo_destroy(cr);
    cairo_surface_destroy(picture);
    cairo_surface_destroy(surface);
}

void PaintBitmapDrawSurface(benchmark::State& state)
{
    CBenchTargets targets;
    std::unique_ptr<Graphics::IDrawSurface> surface(targets.target.CreateDrawSurface());
    for (auto _ : state) {
        surface->GetSource().SetBitmap(targets.picture, 0, 0, Graphics::kExtendNone, Graphics::kFilterGood);
        surface->Paint();
    }
}

} // namespace

BENCHMARK(FillPlainCairo)->Unit(benchmark::kMicrosecond)->Repetitions(5);
BENCHMARK(FillDrawSurface)->Unit(benchmark::kMicrosecond)->Repetitions(5);
BENCHMARK(PaintBitmapPlainCairo)->Unit(benchmark::kMicrosecond)->Repetitions(5);
BENCHMARK(PaintBitmapDrawSurface)->Unit(benchmark::kMicrosecond)->Repetitions(5);

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    ZorvikBench::CRatioReporter reporter(true);
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    reporter.PrintRatio("CairoDrawSurface fill 512x512 / plain cairo", "FillDrawSurface/repeats:5",
                        "FillPlainCairo/repeats:5", 1.2);
    reporter.PrintRatio("CairoDrawSurface bitmap paint 512x512 / plain cairo", "PaintBitmapDrawSurface/repeats:5",
                        "PaintBitmapPlainCairo/repeats:5", 1.2);
    return 0;
}
