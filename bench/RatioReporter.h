#pragma once

#include "CountedLoop.h"
#include "Median.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace ZorvikBench {

// The reason a wall-time line gives when `make bench-count` holds its goal in instructions.
constexpr const char* kGoalCountedInInstructions =
    "a busy machine moves it by more than the effect; make bench-count holds its goal in instructions";
// The reason a wall-time ratio prints no goal: its goal is held by the instruction counts.
inline constexpr char kCountedElsewhere[] =
    "counted in instructions by make bench-count; its wall time on a busy machine moves by more than the effect";

// Keeps the console output and remembers each benchmark's time per iteration, by its full
// name (with arguments), so that a program can print ratios of two runs side by side. With
// repetitions the mean of them counts. Real time by default; processor time for single-thread
// work measured on a busy machine, where it varies less.
class CRatioReporter : public benchmark::ConsoleReporter {
public:
    explicit CRatioReporter(bool processorTime = false) : m_processorTime(processorTime) {}

    void ReportRuns(const std::vector<Run>& runs) override
    {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs) {
            const std::string name = run.run_name.str();
            double total = m_processorTime ? run.cpu_accumulated_time : run.real_accumulated_time;
            bool mean = run.run_type == Run::RT_Aggregate && run.aggregate_name == "mean";
            if (mean)
                m_means.insert(name);
            if ((mean || (run.run_type == Run::RT_Iteration && !m_means.contains(name))) && run.iterations > 0)
                m_seconds[name] = total / static_cast<double>(run.iterations);
            if (run.run_type == Run::RT_Iteration && run.iterations > 0)
                m_repetitions[name].push_back(total / static_cast<double>(run.iterations));
        }
    }

    // Prints "label: measured / reference (goal: at most goal)" when both ran.
    void PrintRatio(const char* label, const std::string& measured, const std::string& reference, double goal) const
    {
        const auto m = m_seconds.find(measured);
        const auto r = m_seconds.find(reference);
        if (m != m_seconds.end() && r != m_seconds.end() && r->second > 0.0)
            std::printf("%s: %.2f (goal: at most %g)\n", label, m->second / r->second, goal);
    }

    // Prints "label: measured / reference (no goal: reason)" when both ran: a ratio shown for
    // what it tells, whose goal another line holds.
    void PrintRatioWithoutGoal(const char* label, const std::string& measured, const std::string& reference,
                               const char* reason) const
    {
        const auto m = m_seconds.find(measured);
        const auto r = m_seconds.find(reference);
        if (m != m_seconds.end() && r != m_seconds.end() && r->second > 0.0)
            std::printf("%s: %.2f (no goal: %s)\n", label, m->second / r->second, reason);
    }

    // Prints "label: measured / reference seconds (goal: at most goal)" when it ran: a goal given
    // as a time rather than as another run.
    void PrintRatioToTime(const char* label, const std::string& measured, double referenceSeconds, double goal) const
    {
        const auto m = m_seconds.find(measured);
        if (m != m_seconds.end() && referenceSeconds > 0.0)
            std::printf("%s: %.2f (goal: at most %g)\n", label, m->second / referenceSeconds, goal);
    }

    // Prints "label: median ratio (goal: at most goal)", or "(no goal[: reason])" for a goal of 0, over the
    // repetitions of both, the i-th of one against the i-th of the other, then the spread on a line of its own: for times that
    // follow the scheduler (cross-thread wake-ups), run with repetitions and random interleaving.
    void PrintMedianRatio(const char* label, const std::string& measured, const std::string& reference, double goal,
                          const char* reason = nullptr) const
    {
        char verdict[512];
        if (goal > 0.0)
            std::snprintf(verdict, sizeof(verdict), "goal: at most %g", goal);
        else if (reason != nullptr)
            std::snprintf(verdict, sizeof(verdict), "no goal: %s", reason);
        else
            std::snprintf(verdict, sizeof(verdict), "no goal");
        PrintMedianRatioWith(label, measured, reference, verdict);
    }

    // The same, for a ratio shown for what it tells: "(no goal: reason)".
    void PrintMedianRatioWithoutGoal(const char* label, const std::string& measured, const std::string& reference,
                                     const char* reason) const
    {
        PrintMedianRatioWith(label, measured, reference, (std::string("no goal: ") + reason).c_str());
    }

    // Prints "label: round trip µs (the machine's semaphore round trip: µs; no goal)" when both
    // ran: a time made of wake-ups of other threads follows the scheduler and the machine's load,
    // so it is shown beside the bare hand-over, not held to a ratio.
    void PrintRoundTrip(const char* label, const std::string& measured, const std::string& semaphore) const
    {
        const auto m = m_seconds.find(measured);
        const auto s = m_seconds.find(semaphore);
        if (m != m_seconds.end() && s != m_seconds.end())
            std::printf("%s: %.2f us (the machine's semaphore round trip: %.2f us; no goal)\n", label,
                        m->second * 1e6, s->second * 1e6);
    }

    // Prints "label: time ms (goal: at most goal ms)" when it ran.
    void PrintMilliseconds(const char* label, const std::string& measured, double goalMilliseconds) const
    {
        const auto m = m_seconds.find(measured);
        if (m != m_seconds.end())
            std::printf("%s: %.1f ms (goal: at most %g ms)\n", label, m->second * 1000.0, goalMilliseconds);
    }

    // Prints "label: time ms" when it ran: a time reported without a goal.
    void PrintMilliseconds(const char* label, const std::string& measured) const
    {
        const auto m = m_seconds.find(measured);
        if (m != m_seconds.end())
            std::printf("%s: %.1f ms\n", label, m->second * 1000.0);
    }

private:
    void PrintMedianRatioWith(const char* label, const std::string& measured, const std::string& reference,
                              const char* verdict) const
    {
        const auto m = m_repetitions.find(measured);
        const auto r = m_repetitions.find(reference);
        if (m == m_repetitions.end() || r == m_repetitions.end())
            return;
        std::vector<double> ratios;
        for (std::size_t i = 0; i < std::min(m->second.size(), r->second.size()); ++i)
            if (r->second[i] > 0.0)
                ratios.push_back(m->second[i] / r->second[i]);
        if (ratios.empty())
            return;
        std::sort(ratios.begin(), ratios.end());
        std::printf("%s: %.2f (%s)\n", label, Median(ratios), verdict);
        std::printf("  (median of %zu interleaved repetitions, %.2f to %.2f)\n", ratios.size(), ratios.front(),
                    ratios.back());
    }

    bool m_processorTime;
    std::map<std::string, double> m_seconds;
    std::set<std::string> m_means;
    std::map<std::string, std::vector<double>> m_repetitions;
};

// How a program runs its benchmarks: the clock its ratios are taken on, and whether the runs of
// all its benchmarks are interleaved at random (for times that follow the scheduler, measured
// with repetitions).
struct SRunOptions {
    bool processorTime = false;
    bool randomInterleaving = false;
};

// The main of a benchmark program: runs the benchmarks the command line selects through a ratio
// reporter, shuts the library down and hands the reporter to printResults for the program's
// lines. Returns the program's exit code: 1 for an argument the library does not know. With
// --count the measured loops are counted in instructions (see RunMeasuredLoop) and no line is
// printed.
inline int RunBenchmarks(int argc, char** argv, SRunOptions options,
                         const std::function<void(const CRatioReporter&)>& printResults)
{
    std::vector<char*> arguments(argv, argv + argc);
    const auto count = std::find_if(arguments.begin(), arguments.end(),
                                    [](const char* argument) { return std::string(argument) == "--count"; });
    g_countingInstructions = count != arguments.end();
    if (g_countingInstructions)
        arguments.erase(count);
    static char interleaving[] = "--benchmark_enable_random_interleaving=true";
    if (options.randomInterleaving && !g_countingInstructions)
        arguments.push_back(interleaving);
    int argumentCount = static_cast<int>(arguments.size());
    benchmark::Initialize(&argumentCount, arguments.data());
    if (benchmark::ReportUnrecognizedArguments(argumentCount, arguments.data()))
        return 1;
    CRatioReporter reporter(options.processorTime);
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    if (!g_countingInstructions)
        printResults(reporter);
    return 0;
}

} // namespace ZorvikBench
