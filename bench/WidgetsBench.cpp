// A knob's frame drawn through its film-strip graphics against DrawScaledBitmap of the same
// 48 x 48 frame of a 64-frame strip, both into a 48 x 48 offscreen bitmap: what the graphics
// add to one bitmap paint (goal: at most 1.5). A 20 x 200 linear meter (margins 0, a 20-pixel
// thumb) at 0.5 drawn through its graphics against its three picture parts (unlit, lit, thumb)
// painted with DrawScaledBitmap into the same offscreen bitmap (goal: at most 1.5). A
// 256 x 256-sample surface colour map of x * y against the same samples filled in a plain loop
// and stretched with DrawScaledBitmap (goal: at most 3). Run once, the program ends with the
// ratios.

#include "RatioReporter.h"

#include "Zorvik/Core/TValue.h"
#include "Zorvik/DataModel/Controls/CParamControl.h"
#include "Zorvik/DataModel/Controls/CParamViewer.h"
#include "Zorvik/DataModel/Controls/CHSVColorGradient.h"
#include "Zorvik/DataModel/GUIWidgets/CGUIImageParamLinearMeter.h"
#include "Zorvik/DataModel/GUIWidgets/CGUISurfaceColorMap.h"
#include "Zorvik/DataModel/GUIWidgets/ColorMapPixels.h"
#include "Zorvik/DataModel/GUIWidgets/CParamKnobGraphics.h"
#include "Zorvik/DataModel/Objects/CCaptureParam.h"
#include "Zorvik/DataModel/Objects/CCaptureSurface.h"
#include "Zorvik/DataModel/Objects/CParamInfo.h"
#include "Zorvik/Graphics/CDIBBitmap.h"
#include "Zorvik/Graphics/DrawBitmaps.h"
#include "Zorvik/Graphics/DrawEnums.h"
#include "Zorvik/Graphics/IDrawSurface.h"
#include "Zorvik/Math/FunctionsLibrary.h"
#include "Zorvik/Math/TBinaryFunction.h"

#include <benchmark/benchmark.h>

#include <memory>

namespace {

using namespace Zorvik;

constexpr int kSide = 48;
constexpr int kFrames = 64;
constexpr int kFrame = 32;

struct CBenchKnob {
    CBenchKnob()
    {
        param.GetWritableInfo().SetMax(1.0);
        param.SetValue(static_cast<double>(kFrame) / (kFrames - 1));
        graphics.SetImagesCount(kFrames);
        graphics.SetStateImage(DataModel::GUIWidgets::PushableWidget::kNormal, strip);
        graphics.UpdateSize();
    }

    Graphics::CDIBBitmap strip{Core::C2DSize(kSide, kSide * kFrames), 32};
    Graphics::CDIBBitmap target{Core::C2DSize(kSide, kSide), 32};
    DataModel::Objects::CCaptureParam param;
    DataModel::Controls::CParamControl control{&param};
    Core::TValue<DataModel::GUIWidgets::PushableWidget::EStateValue> state{
        DataModel::GUIWidgets::PushableWidget::kNormal};
    DataModel::GUIWidgets::CParamKnobGraphics graphics{control, state};
};

void KnobGraphicsFrame(benchmark::State& state)
{
    CBenchKnob knob;
    std::unique_ptr<Graphics::IDrawSurface> surface(knob.target.CreateDrawSurface());
    for (auto _ : state)
        knob.graphics.Draw(*surface);
}

void ScaledBitmapFrame(benchmark::State& state)
{
    CBenchKnob knob;
    std::unique_ptr<Graphics::IDrawSurface> surface(knob.target.CreateDrawSurface());
    const Core::C2DRectangle source(0, kFrame * kSide, kSide, kSide);
    const Core::C2DRectangle destination(0, 0, kSide, kSide);
    for (auto _ : state)
        Graphics::DrawScaledBitmap(*surface, knob.strip, source, destination, Graphics::kFilterFast, 1.0);
}

// The meter's bar is 20 x 200 below a thumb overhang of 9 rows: 20 x 219 in all.
struct CBenchLinearMeter {
    CBenchLinearMeter()
    {
        param.GetWritableInfo().SetMax(1.0);
        param.SetValue(0.5);
        graphics.GetBar().GetUnlitImages().SetImage(DataModel::GUIWidgets::InactiveWidget::kActive, unlit);
        graphics.GetBar().GetLitImages().SetImage(DataModel::GUIWidgets::InactiveWidget::kActive, lit);
        graphics.GetThumb().GetImages().SetImage(DataModel::GUIWidgets::InactiveWidget::kActive, thumb);
        graphics.GetBar().UpdateSize();
        graphics.GetThumb().UpdateSize();
        graphics.SetSize(graphics.GetNaturalSize());
    }

    Graphics::CDIBBitmap unlit{Core::C2DSize(20, 200), 32};
    Graphics::CDIBBitmap lit{Core::C2DSize(20, 200), 32};
    Graphics::CDIBBitmap thumb{Core::C2DSize(20, 20), 32};
    Graphics::CDIBBitmap target{Core::C2DSize(20, 219), 32};
    DataModel::Objects::CCaptureParam param;
    DataModel::Controls::CParamViewer viewer{&param};
    Core::TValue<GUI::IWidgetBase::EWidgetState> state{GUI::IWidgetBase::kStateNormal};
    DataModel::GUIWidgets::CGUIImageParamLinearMeterGraphics graphics{viewer, state};
};

void LinearMeterGraphics(benchmark::State& state)
{
    CBenchLinearMeter meter;
    std::unique_ptr<Graphics::IDrawSurface> surface(meter.target.CreateDrawSurface());
    for (auto _ : state)
        meter.graphics.Draw(*surface);
}

void LinearMeterScaledBitmaps(benchmark::State& state)
{
    CBenchLinearMeter meter;
    std::unique_ptr<Graphics::IDrawSurface> surface(meter.target.CreateDrawSurface());
    for (auto _ : state) {
        Graphics::DrawScaledBitmap(*surface, meter.unlit, Core::C2DRectangle(0, 0, 20, 100),
                                   Core::C2DRectangle(0, 9, 20, 100), Graphics::kFilterFast, 1.0);
        Graphics::DrawScaledBitmap(*surface, meter.lit, Core::C2DRectangle(0, 100, 20, 100),
                                   Core::C2DRectangle(0, 109, 20, 100), Graphics::kFilterFast, 1.0);
        Graphics::DrawScaledBitmap(*surface, meter.thumb, Core::C2DRectangle(0, 0, 20, 20),
                                   Core::C2DRectangle(0, 100, 20, 20), Graphics::kFilterFast, 1.0);
    }
}

// A 256 x 256-sample surface map of z = x * y drawn through its graphics into a 256 x 256
// offscreen bitmap, against the same samples filled in a plain loop (the same function, the same
// gradient, the same pixel words) and stretched with the same DrawScaledBitmap: what the binding
// and the drawer add (goal: at most 3).
struct CBenchSurfaceMap {
    CBenchSurfaceMap()
    {
        surface.GetWritableInfo().SetXInfo(DataModel::Objects::CParamInfo(2, 0, 1));
        surface.GetWritableInfo().SetYInfo(DataModel::Objects::CParamInfo(2, 0, 1));
        surface.GetWritableInfo().SetZInfo(DataModel::Objects::CParamInfo(2, 0, 1));
        map.SetSize(Core::C2DSize(kMapSide, kMapSide));
    }

    static constexpr int kMapSide = 256;
    DataModel::Objects::CCaptureSurface surface{new Math::TBinaryFunction<&Math::FunctionsLibrary::Product>};
    DataModel::GUIWidgets::CGUISurfaceColorMap map{&surface};
    Graphics::CDIBBitmap target{Core::C2DSize(kMapSide, kMapSide), 32};
};

void SurfaceMapGraphics(benchmark::State& state)
{
    CBenchSurfaceMap bench;
    std::unique_ptr<Graphics::IDrawSurface> surface(bench.target.CreateDrawSurface());
    for (auto _ : state)
        bench.map.GetGraphics()->Draw(*surface);
}

void SurfaceMapPlainLoop(benchmark::State& state)
{
    constexpr int side = CBenchSurfaceMap::kMapSide;
    CBenchSurfaceMap bench;
    std::unique_ptr<Graphics::IDrawSurface> surface(bench.target.CreateDrawSurface());
    Graphics::CDIBBitmap samples(Core::C2DSize(side, side), 32);
    const Math::IBinaryFunction& function = bench.surface.GetValue();
    DataModel::Controls::CHSVColorGradient gradient;
    const double step = 1.0 / (side - 1);
    for (auto _ : state) {
        auto* pixels = static_cast<std::uint32_t*>(samples.GetBits());
        for (int row = 0; row < side; ++row) {
            const double y = (side - 1 - row) * step;
            for (int column = 0; column < side; ++column)
                pixels[row * side + column] = DataModel::GUIWidgets::ColorMapPixels::PixelWord(
                    gradient.GetColor(function.Evaluate(column * step, y)), 255);
        }
        Graphics::DrawScaledBitmap(*surface, samples, Core::C2DRectangle(0, 0, side, side),
                                   Core::C2DRectangle(0, 0, side, side), Graphics::kFilterBilinear, 1.0);
    }
}

} // namespace

BENCHMARK(KnobGraphicsFrame)->Unit(benchmark::kMicrosecond)->Repetitions(5);
BENCHMARK(ScaledBitmapFrame)->Unit(benchmark::kMicrosecond)->Repetitions(5);
BENCHMARK(LinearMeterGraphics)->Unit(benchmark::kMicrosecond)->Repetitions(5);
BENCHMARK(LinearMeterScaledBitmaps)->Unit(benchmark::kMicrosecond)->Repetitions(5);
BENCHMARK(SurfaceMapGraphics)->Unit(benchmark::kMicrosecond)->Repetitions(5);
BENCHMARK(SurfaceMapPlainLoop)->Unit(benchmark::kMicrosecond)->Repetitions(5);

int main(int argc, char** argv)
{
    return ZorvikBench::RunBenchmarks(argc, argv, {.processorTime = true}, [&](const auto& reporter) {
        reporter.PrintRatio("CParamKnobGraphics 48x48 frame / DrawScaledBitmap", "KnobGraphicsFrame/repeats:5",
                            "ScaledBitmapFrame/repeats:5", 1.5);
        reporter.PrintRatio("CGUIImageParamLinearMeterGraphics 20x200 at 0.5 / DrawScaledBitmap of its three parts",
                            "LinearMeterGraphics/repeats:5", "LinearMeterScaledBitmaps/repeats:5", 1.5);
        reporter.PrintRatio("CGUISurfaceColorMap 256x256 samples of x*y / plain loop and DrawScaledBitmap",
                            "SurfaceMapGraphics/repeats:5", "SurfaceMapPlainLoop/repeats:5", 3.0);
    });
}
