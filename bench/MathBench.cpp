// Evaluation costs of the function objects. A regularly sampled swept history should cost the
// same few comparisons whatever its length (the density estimate seeds the search), so the
// times of SweptValuesEvaluate for 16 and 65536 points should stay close.

#include "Zorvik/Math/CConstantFunction.h"
#include "Zorvik/Math/CSweptValues.h"
#include "Zorvik/Math/TFunction.h"
#include "Zorvik/Math/TFunctionsOperation.h"

#include <benchmark/benchmark.h>

namespace {

using namespace Zorvik::Math;

void SweptValuesEvaluate(benchmark::State& state)
{
    const auto points = static_cast<unsigned>(state.range(0));
    CSweptValues series;
    series.SetCapacity(points);
    // Twice round the ring, 50 points a second.
    for (unsigned i = 0; i < 2 * points; ++i)
        series.AddPoint(i * 0.02, i % 7);
    const double span = (points - 1) * 0.02;
    double t = 0.0;
    for (auto _ : state) {
        t -= 0.0137;
        if (t < -span)
            t = 0.0;
        benchmark::DoNotOptimize(series.Evaluate(t));
    }
}
BENCHMARK(SweptValuesEvaluate)->Arg(16)->Arg(65536);

void SumOfThreeEvaluate(benchmark::State& state)
{
    TFunctionsOperation<&FunctionsLibrary::Sum> sum(3, 1);
    sum.SetFunction(0, TFunction<&FunctionsLibrary::Square>::GetInstance()->Clone());
    sum.SetFunction(1, TFunction<&FunctionsLibrary::NormLog2>::GetInstance()->Clone());
    sum.SetFunction(2, new CConstantFunction(0.5));
    double x = 0.0;
    for (auto _ : state) {
        x += 1e-6;
        benchmark::DoNotOptimize(sum.Evaluate(x));
    }
}
BENCHMARK(SumOfThreeEvaluate);

} // namespace

BENCHMARK_MAIN();
