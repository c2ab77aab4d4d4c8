// The drawing surface against the plain cairo calls it wraps, on the same 512 x 512 target:
// filling a rectangle and painting a bitmap (goal: at most 1.2, the surface being a thin layer);
// a label written into a rectangle against cairo_show_text alone (goal: at most 2, the font
// being cached); a tiled image graphics against one paint of a repeating pattern (goal: at
// most 1.5). Run once, the program ends with the ratios, each the median of interleaved
// repetitions.

#include "RatioReporter.h"
#include "Zorvik/Graphics/CDIBBitmap.h"
#include "Zorvik/Graphics/CImageGraphics.h"
#include "Zorvik/Graphics/DefaultFont.h"
#include "Zorvik/Graphics/DrawText.h"
#include "Zorvik/Graphics/IDrawSurface.h"
#include "Zorvik/Graphics/IFont.h"

#include <benchmark/benchmark.h>

#include <cairo.h>
#include <memory>

namespace {

using namespace Zorvik;

// Side of the square targets in pixels; ImageOver derives its row length from it, so bitmaps
// handed to that function must have this size.
constexpr int benchSide = 512;

// Each benchmark makes its own pair, so no drawing carries over from one to another. At 32 bits a
// pixel takes four bytes, as ImageOver assumes.
struct CBenchTargets {
    Graphics::CDIBBitmap target{Core::C2DSize(benchSide, benchSide), 32};
    Graphics::CDIBBitmap picture{Core::C2DSize(benchSide, benchSide), 32};
};

// Wraps the bitmap's own pixels without copying them: a row is 512 x 4 = 2048 bytes. Cairo does
// not take ownership of the pixels, so the bitmap must outlive the surface, and the caller must
// destroy the surface.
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
        // cairo_fill_preserve keeps the path, so without this reset each iteration would add one
        // more rectangle and the fill would grow slower as the loop runs.
        cairo_new_path(cr);
        cairo_rectangle(cr, 0, 0, benchSide, benchSide);
        cairo_set_source_rgb(cr, 0.2, 0.4, 0.6);
        cairo_fill_preserve(cr);
    }
    // The context holds a reference to the surface, so both have to be released before the pixels
    // go with targets at the end of the function.
    cairo_destroy(cr);
    cairo_surface_destroy(surface);
}

void FillDrawSurface(benchmark::State& state)
{
    CBenchTargets targets;
    // Declared after targets, so the drawing surface is destroyed before the bitmap it draws on.
    std::unique_ptr<Graphics::IDrawSurface> surface(targets.target.CreateDrawSurface());
    for (auto _ : state) {
        // Clears the path at the start of an iteration, as the plain side does, so that both sides
        // fill a single rectangle.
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
        // Setting the source makes a new pattern each time; it stays inside the loop because the
        // other side also sets its bitmap per paint.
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
        // No extend and the good filter are cairo's defaults for a surface pattern, so the plain
        // side, which sets neither, paints with the same settings.
        surface->GetSource().SetBitmap(targets.picture, 0, 0, Graphics::kExtendNone, Graphics::kFilterGood);
        surface->Paint();
    }
}

// Twelve characters, counting the space and the full stop; both label benchmarks write this same
// text.
constexpr char benchLabel[] = "Cutoff Freq.";

// Text is drawn by cairo alone, but with the font of the drawing surface: the face and the matrix
// are taken from a second context, so the two sides differ in the layer and not in the glyphs.
void LabelPlainCairo(benchmark::State& state)
{
    CBenchTargets targets;
    cairo_surface_t* surface = ImageOver(targets.target);
    cairo_t* cr = cairo_create(surface);
    // Serves only to select the default font; nothing is drawn on the picture bitmap.
    std::unique_ptr<Graphics::IDrawSurface> fontSource(targets.picture.CreateDrawSurface());
    fontSource->GetFont().SetFont(&Graphics::GetDefaultFont());
    cairo_t* fontContext = static_cast<cairo_t*>(fontSource->GetInterface(Graphics::IDrawSurface::CairoContextGUID));
    // cairo_get_font_face lends the face without a new reference, and cairo_set_font_face takes
    // its own, so there is nothing to release here.
    cairo_set_font_face(cr, cairo_get_font_face(fontContext));
    cairo_matrix_t fontMatrix;
    // The matrix carries the font size; without it the text would be drawn at cairo's default size
    // of 10 units and the comparison would be uneven.
    cairo_get_font_matrix(fontContext, &fontMatrix);
    cairo_set_font_matrix(cr, &fontMatrix);
    cairo_set_source_rgb(cr, 0, 0, 0);
    for (auto _ : state) {
        // cairo_show_text moves the current point to the end of the text, so without this each
        // label would start where the last one ended and soon run off the target.
        cairo_move_to(cr, 10, 20);
        cairo_show_text(cr, benchLabel);
    }
    cairo_destroy(cr);
    cairo_surface_destroy(surface);
}

void LabelDrawTextInRectangle(benchmark::State& state)
{
    CBenchTargets targets;
    std::unique_ptr<Graphics::IDrawSurface> surface(targets.target.CreateDrawSurface());
    // Font and colour are set once before the loop, as on the plain side, so that only the writing
    // of the label is timed.
    surface->GetFont().SetFont(&Graphics::GetDefaultFont());
    surface->GetSource().SetRGB(0, 0, 0);
    Graphics::CTextLayout layout;
    for (auto _ : state)
        Graphics::DrawTextInRectangle(*surface, benchLabel, Core::C2DRectangle(10, 10, 100, 20), layout);
}

// 512 / 128 = 4, so a target holds 4 x 4 = 16 whole tiles with none cut at the edges.
constexpr int benchTile = 128;

void TilesPlainCairo(benchmark::State& state)
{
    CBenchTargets targets;
    Graphics::CDIBBitmap tile(Core::C2DSize(benchTile, benchTile), 32);
    cairo_surface_t* surface = ImageOver(targets.target);
    // ImageOver is fixed to the side of the targets, so the tile gets a surface of its own, with
    // rows of 128 x 4 = 512 bytes.
    cairo_surface_t* picture = cairo_image_surface_create_for_data(
        static_cast<unsigned char*>(tile.GetBits()), CAIRO_FORMAT_ARGB32, benchTile, benchTile, benchTile * 4);
    cairo_t* cr = cairo_create(surface);
    for (auto _ : state) {
        cairo_set_source_surface(cr, picture, 0, 0);
        // The extend mode belongs to the pattern that the line before has just made, so it must be
        // set again after each new source; left at the default, one tile would be painted and the
        // rest of the target left alone.
        cairo_pattern_set_extend(cairo_get_source(cr), CAIRO_EXTEND_REPEAT);
        cairo_paint(cr);
    }
    cairo_destroy(cr);
    cairo_surface_destroy(picture);
    cairo_surface_destroy(surface);
}

void TilesImageGraphics(benchmark::State& state)
{
    CBenchTargets targets;
    Graphics::CDIBBitmap tile(Core::C2DSize(benchTile, benchTile), 32);
    // Image, mode and size are settled before the loop, which times Draw alone. The size is that
    // of the whole target, so the image has to be repeated to cover the same area as the plain
    // paint.
    Graphics::CImageGraphics graphics;
    graphics.SetImage(tile);
    graphics.SetDrawMode(Graphics::CImageGraphics::kTiled);
    graphics.SetSize(Core::C2DSize(benchSide, benchSide));
    std::unique_ptr<Graphics::IDrawSurface> surface(targets.target.CreateDrawSurface());
    for (auto _ : state)
        graphics.Draw(*surface);
}

} // namespace

// Repetitions(5) adds "/repeats:5" to the benchmark's name, and main looks results up by that full
// name: change the count and the names there must change with it.
BENCHMARK(FillPlainCairo)->Unit(benchmark::kMicrosecond)->Repetitions(5);
BENCHMARK(FillDrawSurface)->Unit(benchmark::kMicrosecond)->Repetitions(5);
BENCHMARK(PaintBitmapPlainCairo)->Unit(benchmark::kMicrosecond)->Repetitions(5);
BENCHMARK(PaintBitmapDrawSurface)->Unit(benchmark::kMicrosecond)->Repetitions(5);
BENCHMARK(LabelPlainCairo)->Unit(benchmark::kMicrosecond)->Repetitions(5);
BENCHMARK(LabelDrawTextInRectangle)->Unit(benchmark::kMicrosecond)->Repetitions(5);
BENCHMARK(TilesPlainCairo)->Unit(benchmark::kMicrosecond)->Repetitions(5);
BENCHMARK(TilesImageGraphics)->Unit(benchmark::kMicrosecond)->Repetitions(5);

int main(int argc, char** argv)
{
    // Interleaved repetitions, the median of their ratios: on a busy machine a burst of load
    // that falls on one side of a ratio moves its mean by more than the goals' margins.
    const ZorvikBench::SRunOptions options{.processorTime = true, .randomInterleaving = true};
    return ZorvikBench::RunBenchmarks(argc, argv, options, [&](const auto& reporter) {
        // In each pair the measured side comes first and the plain cairo side second; with a goal
        // of 1.2, a fill taking 60 microseconds against 50 is just within it.
        reporter.PrintMedianRatio("CairoDrawSurface fill 512x512 / plain cairo", "FillDrawSurface/repeats:5",
                                  "FillPlainCairo/repeats:5", 1.2);
        reporter.PrintMedianRatio("CairoDrawSurface bitmap paint 512x512 / plain cairo", "PaintBitmapDrawSurface/repeats:5",
                                  "PaintBitmapPlainCairo/repeats:5", 1.2);
        reporter.PrintMedianRatio("DrawTextInRectangle 12-character label / cairo_show_text",
                                  "LabelDrawTextInRectangle/repeats:5", "LabelPlainCairo/repeats:5", 2);
        reporter.PrintMedianRatio("CImageGraphics tiled 512x512 / one repeating paint", "TilesImageGraphics/repeats:5",
                                  "TilesPlainCairo/repeats:5", 1.5);
    });
}
