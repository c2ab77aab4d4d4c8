// The example's editor on the headless back-end, opened as a host opens it: closing and opening
// it again, when only its window is made anew, against its first opening, when the skin is
// parsed and built (goal: at most 0.25); the first opening's time is reported as measured, and
// against the first opening of the Gain example's first skin, a knob and a meter, in processor
// time (information: the turns of one run spread wider than the goal's margin, so the goal, at
// most 2, is counted in instructions by `make bench-count`). Then how often the open editor of
// each example wakes its thread a second while idle, with a still meter, counted over ten seconds
// of the virtual clock (goal: at most 25).
//
// The other examples and skins run in copies of this program (ProgramCopy.h):
//
//     QuilloryEditorBench --idle-wake-ups   prints the idle editor's wake-ups a second
//     QuilloryEditorBench --first-opens     prints the median processor seconds of the first
//                                           Open of fresh instances
//     QuilloryEditorBench --counted-opens   the same opens, each a dump of its own under
//                                           callgrind (InstructionCounts.cpp)

#include "Median.h"
#include "ProgramCopy.h"
#include "RatioReporter.h"
#include "ProductX11/HeadlessProductEditor.h"

#include <benchmark/benchmark.h>

#if __has_include(<valgrind/callgrind.h>)
#include <valgrind/callgrind.h>
#else
#define CALLGRIND_ZERO_STATS
#define CALLGRIND_DUMP_STATS_AT(name)
#endif

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <memory>
#include <string>
#include <vector>

namespace {

using ProductX11Tests::CHeadlessProductEditor;
using ZorvikBench::Median;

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

int PrintIdleWakeUps()
{
    CHeadlessProductEditor editor;
    if (!editor.Open())
        return 1;
    editor.RunTimers();
    constexpr int kSeconds = 10;
    std::printf("%.1f\n", editor.CountTimerWakeUps(kSeconds * 1000) / static_cast<double>(kSeconds));
    return 0;
}

double ProcessSeconds()
{
    timespec now{};
    ::clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

constexpr int kFirstOpens = 9;

// Processor time, not the wall clock: the copies of the program are measured one after the
// other on a machine whose load changes in between.
int PrintFirstOpens()
{
    std::vector<double> seconds;
    for (int run = 0; run < kFirstOpens; ++run) {
        auto editor = std::make_unique<CHeadlessProductEditor>();
        const double begin = ProcessSeconds();
        if (!editor->Open())
            return 1;
        seconds.push_back(ProcessSeconds() - begin);
    }
    std::printf("%.9f\n", Median(seconds));
    return 0;
}

// The same opens for callgrind, which counts the instructions of each between its zeroing and
// its dump.
int CountFirstOpens()
{
    for (int run = 0; run < kFirstOpens; ++run) {
        auto editor = std::make_unique<CHeadlessProductEditor>();
        CALLGRIND_ZERO_STATS;
        if (!editor->Open())
            return 1;
        CALLGRIND_DUMP_STATS_AT("open");
    }
    return 0;
}

void PrintIdleWakeUpsOfEachExample()
{
    const std::filesystem::path examples = ZORVIK_EXAMPLES_FOLDER;
    const struct {
        const char* name;
        std::filesystem::path data;
    } projects[] = {
        {"Gain", ZorvikBench::GetProgramDataFolder()},
        {"Biquad", examples / "Biquad data"},
        {"BiquadNative", examples / "BiquadNative data"},
    };
    for (const auto& project : projects) {
        const std::string wakeUps = ZorvikBench::CProgramCopy(project.name, project.data).Run("--idle-wake-ups");
        if (wakeUps.empty())
            std::printf("idle editor of %s: not measured, the editor did not open\n", project.name);
        else
            std::printf("idle editor of %s with a still meter, wake-ups a second: %.1f (goal: at most 25)\n",
                        project.name, std::stod(wakeUps));
    }
}

// Today's Gain editor against its first skin, each opened in copies of this program taken in
// turns: the median of the ratios of each turn.
void PrintFirstOpenAgainstTheFirstSkin()
{
    const ZorvikBench::CProgramCopy today("GainToday", ZorvikBench::GetProgramDataFolder());
    const ZorvikBench::CProgramCopy first("GainFirst", ZorvikBench::GetProgramDataFolder(), ZORVIK_FIRST_GAIN_SKIN);
    std::vector<double> ratios;
    for (int turn = 0; turn < 5; ++turn) {
        const std::string measured = today.Run("--first-opens");
        const std::string reference = first.Run("--first-opens");
        if (measured.empty() || reference.empty()) {
            std::printf("editor first Open, Gain skin / first Gain skin: not measured, an editor did not open\n");
            return;
        }
        ratios.push_back(std::stod(measured) / std::stod(reference));
    }
    std::printf("editor first Open, Gain skin / first Gain skin: %.2f (processor time; the goal is counted by "
                "make bench-count)\n",
                Median(ratios));
    std::printf("  (processor time, median of %zu turns, %.2f to %.2f)\n", ratios.size(),
                *std::min_element(ratios.begin(), ratios.end()), *std::max_element(ratios.begin(), ratios.end()));
}

} // namespace

BENCHMARK(FirstOpenOfTheEditor)->Unit(benchmark::kMillisecond)->Iterations(20);
BENCHMARK(CloseThenOpenOfTheEditor)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv)
{
    if (argc == 2 && std::strcmp(argv[1], "--idle-wake-ups") == 0)
        return PrintIdleWakeUps();
    if (argc == 2 && std::strcmp(argv[1], "--first-opens") == 0)
        return PrintFirstOpens();
    if (argc == 2 && std::strcmp(argv[1], "--counted-opens") == 0)
        return CountFirstOpens();
    return ZorvikBench::RunBenchmarks(argc, argv, {}, [&](const auto& reporter) {
        reporter.PrintRatio("editor Close then Open / first Open", "CloseThenOpenOfTheEditor",
                            "FirstOpenOfTheEditor/iterations:20", 0.25);
        reporter.PrintMilliseconds("editor first Open", "FirstOpenOfTheEditor/iterations:20");
        PrintFirstOpenAgainstTheFirstSkin();
        PrintIdleWakeUpsOfEachExample();
    });
}
