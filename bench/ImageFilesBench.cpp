// Image files against the libraries they stand on, in one run: LoadPNGFile of a 512 x 512 RGBA
// file against cairo_image_surface_create_from_png (goal: at most 1.5, the conversion to
// premultiplied words being the only extra work), and a 512 x 512 SVG document drawn through
// CSVGGraphics against rsvg_handle_render_document on a plain cairo context (goal: at most 1.2).

#include "CountedLoop.h"
#include "RatioReporter.h"
#include "Platform/Gdi/Gdi.h"
#include "Zorvik/Graphics/CDIBBitmap.h"
#include "Zorvik/Graphics/CSVGGraphics.h"
#include "Zorvik/Graphics/IDrawSurface.h"
#include "Zorvik/Graphics/ImageFiles.h"
#include "Zorvik/Graphics/SVGImages.h"

#include <benchmark/benchmark.h>

#include <cairo.h>
#include <cstdio>
#include <filesystem>
#include <librsvg/rsvg.h>
#include <memory>
#include <string>

namespace {

using namespace Zorvik;

// The SVG text and the PNG's file name spell out 512 themselves, so changing this constant alone
// would leave them behind.
constexpr int imageSide = 512;

// A 512 x 512 RGBA picture with gradients in every channel, written once through cairo.
std::string WriteBenchPng()
{
    std::string path = (std::filesystem::temp_directory_path() / "zorvik-bench-512.png").string();
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, imageSide, imageSide);
    // Indexing by y * imageSide below relies on rows without padding, which holds for cairo's
    // 4-byte ARGB32 pixels.
    auto* rows = reinterpret_cast<std::uint32_t*>(cairo_image_surface_get_data(surface));
    for (int y = 0; y < imageSide; ++y)
        for (int x = 0; x < imageSide; ++x) {
            // Alpha runs from 128 to 255, and each colour is scaled by it because ARGB32 holds
            // premultiplied values, so no channel may exceed alpha. At x = 256, y = 0: alpha is
            // 128, red is 127 before scaling and 127 * 128 / 255 = 63 after.
            std::uint32_t a = 128 + (x + y) % 128;
            std::uint32_t r = (x * 255 / imageSide) * a / 255;
            std::uint32_t g = (y * 255 / imageSide) * a / 255;
            std::uint32_t b = ((x ^ y) & 255) * a / 255;
            rows[y * imageSide + x] = a << 24 | r << 16 | g << 8 | b;
        }
    // The pixels were written behind cairo's back; it has to be told before it uses the surface
    // again.
    cairo_surface_mark_dirty(surface);
    cairo_surface_write_to_png(surface, path.c_str());
    cairo_surface_destroy(surface);
    return path;
}

const std::string& BenchPngPath()
{
    // Written at the first call and kept for the rest of the process, so both PNG benchmarks read
    // the same file. The call in main that removes it goes through here too.
    static const std::string path = WriteBenchPng();
    return path;
}

// Gradients, curves, strokes and transparency over the whole 512 x 512 area.
std::string BenchSvgDocument()
{
    std::string svg = R"svg(<svg xmlns="http://www.w3.org/2000/svg" width="512" height="512" viewBox="0 0 512 512">)svg"
                      R"svg(<defs><linearGradient id="g" x1="0" y1="0" x2="1" y2="1">)svg"
                      R"svg(<stop offset="0" stop-color="#203040"/><stop offset="1" stop-color="#a0c0e0"/></linearGradient>)svg"
                      R"svg(<radialGradient id="r"><stop offset="0" stop-color="#ffffff"/>)svg"
                      R"svg(<stop offset="1" stop-color="#ff8000" stop-opacity="0.2"/></radialGradient></defs>)svg"
                      R"svg(<rect width="512" height="512" rx="24" fill="url(#g)"/>)svg";
    for (int i = 0; i < 12; ++i) {
        // Centres run along the diagonal from (40, 472) to (436, 76). Neighbours are about 51
        // apart with a radius of 30, so the partly transparent circles overlap and need blending.
        int c = 40 + 36 * i;
        svg += "<circle cx=\"" + std::to_string(c) + "\" cy=\"" + std::to_string(512 - c) +
               "\" r=\"30\" fill=\"url(#r)\" stroke=\"#102030\" stroke-width=\"3\"/>";
    }
    svg += R"svg(<path d="M 20 256 C 120 60 390 460 492 256 S 300 20 20 256 Z" fill="#40a040" fill-opacity="0.6")svg"
           R"svg( stroke="#000000" stroke-width="4"/></svg>)svg";
    return svg;
}

void LoadPNGFileBench(benchmark::State& state)
{
    for (auto _ : state) {
        Platform::HBITMAP bitmap = Graphics::LoadPNGFile(BenchPngPath().c_str(), nullptr);
        benchmark::DoNotOptimize(bitmap);
        // Each load hands back a new bitmap, so it is deleted inside the loop; the cairo side
        // destroys its surface there as well, and both timings include the release.
        Platform::DeleteObject(bitmap);
    }
}

void CairoPNGBench(benchmark::State& state)
{
    for (auto _ : state) {
        cairo_surface_t* surface = cairo_image_surface_create_from_png(BenchPngPath().c_str());
        benchmark::DoNotOptimize(surface);
        cairo_surface_destroy(surface);
    }
}

void SVGGraphicsBench(benchmark::State& state)
{
    Graphics::CSVGGraphics graphics;
    graphics.SetImage(Graphics::CreateSVGImageFromText(BenchSvgDocument().c_str()));
    graphics.SetSize(Core::C2DSize(imageSide, imageSide));
    Graphics::CDIBBitmap target(Core::C2DSize(imageSide, imageSide), 32);
    std::unique_ptr<Graphics::IDrawSurface> surface(target.CreateDrawSurface());
    // The name must match the benchmark's own and the entry in kLines of GuiInstructionCounts.cpp,
    // which selects the benchmark and looks up its counted loop by the same string.
    ZorvikBench::CCountedLoop counted(state, "SVGGraphicsBench");
    for (auto _ : counted) {
        // Saved and restored around each drawing, so that no clip or transform left by one
        // iteration carries into the next.
        surface->SaveState();
        graphics.Draw(*surface);
        surface->RestoreState();
    }
}

void RsvgRenderBench(benchmark::State& state)
{
    std::string document = BenchSvgDocument();
    RsvgHandle* handle = rsvg_handle_new_from_data(reinterpret_cast<const guint8*>(document.data()), document.size(), nullptr);
    rsvg_handle_set_dpi(handle, 96);
    Graphics::CDIBBitmap target(Core::C2DSize(imageSide, imageSide), 32);
    // Wraps the bitmap's own memory without copying, so target must outlive this surface. The
    // stride of 512 * 4 = 2048 bytes is that of a 32-bit row.
    cairo_surface_t* surface = cairo_image_surface_create_for_data(static_cast<unsigned char*>(target.GetBits()),
                                                                   CAIRO_FORMAT_ARGB32, imageSide, imageSide, imageSide * 4);
    cairo_t* cr = cairo_create(surface);
    RsvgRectangle viewport{0, 0, imageSide, imageSide};
    {
        // The inner braces end the counted loop's life before the context, surface and handle are
        // released below.
        ZorvikBench::CCountedLoop counted(state, "RsvgRenderBench");
        for (auto _ : counted)
            rsvg_handle_render_document(handle, cr, &viewport, nullptr);
    }
    // The context holds a reference to the surface, so both must be let go here, while target,
    // whose pixels they point at, still exists.
    cairo_destroy(cr);
    cairo_surface_destroy(surface);
    g_object_unref(handle);
}

} // namespace

BENCHMARK(CairoPNGBench)->Unit(benchmark::kMicrosecond)->Repetitions(5);
BENCHMARK(LoadPNGFileBench)->Unit(benchmark::kMicrosecond)->Repetitions(5);
BENCHMARK(RsvgRenderBench)->Unit(benchmark::kMicrosecond)->Repetitions(5);
BENCHMARK(SVGGraphicsBench)->Unit(benchmark::kMicrosecond)->Repetitions(5);

int main(int argc, char** argv)
{
    return ZorvikBench::RunBenchmarks(argc, argv, {.processorTime = true}, [&](const auto& reporter) {
        // Removed only in this callback, which receives the finished results, since the benchmarks
        // read the file in every iteration.
        std::filesystem::remove(BenchPngPath());
        reporter.PrintRatio("LoadPNGFile 512x512 RGBA / cairo_image_surface_create_from_png",
                            "LoadPNGFileBench/repeats:5", "CairoPNGBench/repeats:5", 1.5);
        // Shown without a goal because this pair is judged by its instructions: the 1.2 limit sits
        // in kLines of GuiInstructionCounts.cpp.
        reporter.PrintRatioWithoutGoal("CSVGGraphics 512x512 SVG / rsvg_handle_render_document",
                                       "SVGGraphicsBench/repeats:5", "RsvgRenderBench/repeats:5",
                                       ZorvikBench::kCountedElsewhere);
    });
}
