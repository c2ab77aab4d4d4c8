// What a knob costs its parameter: 100,000 SetValue on a parameter watched by a connected
// parameter control (11 positions, zoom 2), against the same parameter with one listener that
// does nothing. Run once, the program ends with the ratio of the two (goal: at most 4).

#include "NoOpCommand.h"
#include "RatioReporter.h"

#include "Zorvik/DataModel/Controls/CParamControl.h"
#include "Zorvik/DataModel/Objects/CCaptureParam.h"

#include <benchmark/benchmark.h>

namespace {

using namespace Zorvik::DataModel;

constexpr int kValuesPerRun = 100000;

struct CBenchParam : Objects::CCaptureParam {
    CBenchParam() { GetWritableInfo().SetMax(1.0); }
};

// Every value differs from the one before, so every call notifies.
void SetValues(benchmark::State& state, CBenchParam& param)
{
    for (auto _ : state) {
        for (int i = 0; i < kValuesPerRun; ++i)
            param.SetValue((i % 100) * 0.01 + 0.005);
    }
    benchmark::DoNotOptimize(param.GetValue());
}

void SetValueWithANoOpListener(benchmark::State& state)
{
    CBenchParam param;
    ZorvikBench::CNoOpCommand listener;
    param.GetValueChangedEvent()->AddListener(&listener);
    SetValues(state, param);
    param.GetValueChangedEvent()->RemoveListener(&listener);
}

void SetValueWatchedByAParamControl(benchmark::State& state)
{
    CBenchParam param;
    Controls::CParamControl control(&param);
    control.SetPositionsCount(11);
    control.SetZoom(2.0);
    SetValues(state, param);
    benchmark::DoNotOptimize(control.GetPosition());
}

} // namespace

BENCHMARK(SetValueWithANoOpListener)->Unit(benchmark::kMillisecond);
BENCHMARK(SetValueWatchedByAParamControl)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv)
{
    return ZorvikBench::RunBenchmarks(argc, argv, {.processorTime = true}, [&](const auto& reporter) {
        reporter.PrintRatio("parameter SetValue watched by a parameter control / one no-op listener",
                            "SetValueWatchedByAParamControl", "SetValueWithANoOpListener", 4.0);
    });
}
