// A 512 x 128 curve graph (sample rate 1, line) drawn through its graphics into an offscreen
// bitmap, against a plain cairo polyline of the same 512 points of the same function stroked
// into the same bitmap: what sampling through the curve viewer and its axes adds to the stroke
// (goal: at most 2). Run once, the program ends with the ratio.

#include "RatioReporter.h"

#include "Zorvik/DataModel/GUIWidgets/CGUICurveViewer.h"
#include "Zorvik/DataModel/Objects/CCaptureCurve.h"
#include "Zorvik/DataModel/Objects/CParamInfo.h"
#include "Zorvik/Graphics/CDIBBitmap.h"
#include "Zorvik/Graphics/IDrawSurface.h"
#include "Zorvik/Math/IFunction.h"

#include <benchmark/benchmark.h>
#include <cairo.h>

#include <cmath>
#include <memory>

namespace {

using namespace Zorvik;

constexpr int kWidth = 512;
constexpr int kHeight = 128;

// Stateless, so a fresh object is as good as a copy in Clone, and nothing needs writing or reading
// back. Both benchmarks evaluate this one function, which keeps their curves the same.
class CWave : public virtual Math::IFunction {
public:
    // Stays within 0.1 to 0.9, so the curve never leaves a 0 to 1 height. Over x from 0 to 1 the
    // sine's argument runs to 12 radians, a little under two periods.
    double Evaluate(double x) const override { return 0.5 + 0.4 * std::sin(x * 12.0); }
    IFunction* Clone() const override { return new CWave; }
    const char* GetTypeGUID() const override { return "{3D1F6B2A-8C47-4E95-A0B3-71E2C5D9F604}"; }
    bool SerializeTo(Serialization::IWriteDataStream&) const override { return true; }
    bool DeSerializeFrom(const Serialization::IReadDataStream&) override { return true; }
};

struct CBenchGraph {
    CBenchGraph()
    {
        curve.GetWritableInfo().SetXInfo(DataModel::Objects::CParamInfo(2, 0, 1));
        curve.GetWritableInfo().SetYInfo(DataModel::Objects::CParamInfo(2, 0, 1));
        widget.GetCurveGraphics().SetSize(Core::C2DSize(kWidth, kHeight));
    }

    // The order of these members matters: curve is built from the address of wave and widget from
    // the address of curve, and destruction runs the other way round.
    CWave wave;
    DataModel::Objects::CCaptureCurve curve{&wave, 0};
    DataModel::GUIWidgets::CGUICurveViewer widget{&curve};
    Graphics::CDIBBitmap target{Core::C2DSize(kWidth, kHeight), 32};
};

void CurveGraphLine(benchmark::State& state)
{
    CBenchGraph graph;
    // Made once outside the timed loop, so only the drawing is measured.
    std::unique_ptr<Graphics::IDrawSurface> surface(graph.target.CreateDrawSurface());
    for (auto _ : state)
        graph.widget.GetCurveGraphics().Draw(*surface);
}

void CairoPolyline(benchmark::State& state)
{
    // Only the wave and the target bitmap are used here; the widget is never drawn.
    CBenchGraph graph;
    std::unique_ptr<Graphics::IDrawSurface> surface(graph.target.CreateDrawSurface());
    auto* context = static_cast<cairo_t*>(surface->GetInterface(Graphics::IDrawSurface::CairoContextGUID));
    cairo_set_antialias(context, CAIRO_ANTIALIAS_NONE);
    cairo_set_line_width(context, 1.0);
    cairo_set_source_rgb(context, 0, 0, 0);
    for (auto _ : state) {
        for (int x = 0; x < kWidth; ++x) {
            // Puts 0 at the centre of the bottom row (127.5) and 1 at the centre of the top row
            // (0.5); at x = 0 the wave gives 0.5, so y = 127.5 - 63.5 = 64. Dividing by 511.0
            // makes the last column evaluate exactly 1 and keeps the division out of integers.
            const double y = kHeight - 0.5 - graph.wave.Evaluate(x / (kWidth - 1.0)) * (kHeight - 1);
            if (x == 0)
                cairo_move_to(context, x + 0.5, y);
            else
                cairo_line_to(context, x + 0.5, y);
        }
        // Stroking also clears the context's path, so the next iteration starts from an empty one
        // instead of adding 512 more points.
        cairo_stroke(context);
    }
}

} // namespace

BENCHMARK(CurveGraphLine)->Unit(benchmark::kMicrosecond)->Repetitions(5);
BENCHMARK(CairoPolyline)->Unit(benchmark::kMicrosecond)->Repetitions(5);

int main(int argc, char** argv)
{
    return ZorvikBench::RunBenchmarks(argc, argv, {.processorTime = true}, [&](const auto& reporter) {
        // The "/repeats:5" in the names comes from Repetitions(5) above; change the two together.
        reporter.PrintRatio("CCurveGraphics 512 px line / cairo polyline of the same 512 points",
                            "CurveGraphLine/repeats:5", "CairoPolyline/repeats:5", 2.0);
    });
}
