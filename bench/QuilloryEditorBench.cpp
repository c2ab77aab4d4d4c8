// The example's editor on the headless back-end, opened as a host opens it: closing and opening
// it again, when only its window is made anew, against its first opening, when the skin is
// parsed and built (goal: at most 0.25); the first opening's time is reported as measured.
// Then how often the open editor wakes its thread a second while idle, with a still meter,
// counted over ten seconds of the virtual clock (goal: at most 25).

#include "RatioReporter.h"
#include "ProductX11/HeadlessProductEditor.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>

namespace {

using ProductX11Tests::CHeadlessProductEditor;

void FirstOpenOfTheEditor(benchmark::State& state)
{
    for (auto _ : state) {
        state.PauseTiming();
        auto editor = std::make_unique<CHeadlessProductEditor>();
        state.ResumeTiming();
        if (!editor->Open()) {
            state.SkipWithError("the editor did not open");
            break;
        }
        state.PauseTiming();
        editor.reset();
        state.ResumeTiming();
    }
}

void CloseThenOpenOfTheEditor(benchmark::State& state)
{
    CHeadlessProductEditor editor;
    if (!editor.Open()) {
        state.SkipWithError("the editor did not open");
        return;
    }
    for (auto _ : state) {
        editor.Close();
        if (!editor.Open()) {
            state.SkipWithError("the editor did not open again");
            break;
        }
    }
}

void PrintIdleWakeUps()
{
    CHeadlessProductEditor editor;
    if (!editor.Open())
        return;
    editor.RunTimers();
    constexpr int kSeconds = 10;
    std::printf("idle editor with a still meter, wake-ups a second: %.1f (goal: at most 25)\n",
                editor.CountTimerWakeUps(kSeconds * 1000) / static_cast<double>(kSeconds));
}

} // namespace

BENCHMARK(FirstOpenOfTheEditor)->Unit(benchmark::kMillisecond)->Iterations(20);
BENCHMARK(CloseThenOpenOfTheEditor)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv)
{
    return ZorvikBench::RunBenchmarks(argc, argv, {}, [&](const auto& reporter) {
        reporter.PrintRatio("editor Close then Open / first Open", "CloseThenOpenOfTheEditor",
                            "FirstOpenOfTheEditor/iterations:20", 0.25);
        reporter.PrintMilliseconds("editor first Open", "FirstOpenOfTheEditor/iterations:20");
        PrintIdleWakeUps();
    });
}
