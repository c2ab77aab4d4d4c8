// A value change of a parameter shown by a parameter text ("%.1f", "{value} {unit}") with the
// repaint that follows, against the same texts set directly into a text drawer and repainted,
// both into a 64 x 20 offscreen bitmap: what the value-text machinery adds to showing a text
// (goal: at most 1.3). Run once, the program ends with the ratio.

#include "RatioReporter.h"

#include "Zorvik/Core/TValue.h"
#include "Zorvik/DataModel/GUIWidgets/CGUIParamTextWidget.h"
#include "Zorvik/DataModel/Objects/CCaptureParam.h"
#include "Zorvik/Graphics/CDIBBitmap.h"
#include "Zorvik/Graphics/CTextDrawer.h"
#include "Zorvik/Graphics/IDrawSurface.h"

#include <benchmark/benchmark.h>

#include <cstring>
#include <memory>

namespace {

using namespace Zorvik;

constexpr double kValues[2] = {1.0, 2.0};
constexpr const char* kTexts[2] = {"1.0 dB", "2.0 dB"};

struct CTarget {
    Graphics::CDIBBitmap bitmap{Core::C2DSize(64, 20), 32};
    std::unique_ptr<Graphics::IDrawSurface> surface{bitmap.CreateDrawSurface()};
};

void ParamTextValueChange(benchmark::State& state)
{
    DataModel::Objects::CCaptureParam param;
    param.GetWritableInfo().SetMax(10.0);
    param.GetWritableInfo().SetUnit("dB");
    DataModel::GUIWidgets::CGUIParamTextWidget text(&param);
    text.GetTextViewer().GetFormatter().SetTextTemplate("{value} {unit}");
    param.SetValue(kValues[0]);
    if (std::strcmp(text.GetTextViewer().GetValue(), kTexts[0]) != 0) {
        state.SkipWithError("the parameter text differs from the drawer's text");
        return;
    }
    CTarget target;
    int next = 1;
    for (auto _ : state) {
        param.SetValue(kValues[next]);
        text.GetTextDrawer().Draw(*target.surface);
        next ^= 1;
    }
}

void TextDrawerTextChange(benchmark::State& state)
{
    Core::TValue<const char*> value(kTexts[0]);
    Graphics::CTextDrawer drawer(value);
    CTarget target;
    int next = 1;
    for (auto _ : state) {
        value.SetValue(kTexts[next]);
        drawer.Draw(*target.surface);
        next ^= 1;
    }
}

} // namespace

// Interleaved repetitions, compared pair by pair: the machine's other work comes and goes
// between them.
BENCHMARK(ParamTextValueChange)->Unit(benchmark::kMicrosecond)->Repetitions(10);
BENCHMARK(TextDrawerTextChange)->Unit(benchmark::kMicrosecond)->Repetitions(10);

int main(int argc, char** argv)
{
    return ZorvikBench::RunBenchmarks(argc, argv, {.processorTime = true, .randomInterleaving = true},
                                      [&](const auto& reporter) {
        reporter.PrintMedianRatio("PARAM_TEXT value change and repaint / text drawer text change and repaint",
                                  "ParamTextValueChange/repeats:10", "TextDrawerTextChange/repeats:10", 1.3);
    });
}
