#pragma once

#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <string>
#include <vector>

namespace ZorvikBench {

// Keeps the console output and remembers each benchmark's real time per iteration, by its
// full name (with arguments), so that a program can print ratios of two runs side by side.
class CRatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override
    {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs)
            if (run.run_type == Run::RT_Iteration && run.iterations > 0)
                m_seconds[run.benchmark_name()] = run.real_accumulated_time / static_cast<double>(run.iterations);
    }

    // Prints "label: measured / reference (goal: at most goal)" when both ran.
    void PrintRatio(const char* label, const std::string& measured, const std::string& reference, double goal) const
    {
        const auto m = m_seconds.find(measured);
        const auto r = m_seconds.find(reference);
        if (m != m_seconds.end() && r != m_seconds.end() && r->second > 0.0)
            std::printf("%s: %.2f (goal: at most %g)\n", label, m->second / r->second, goal);
    }

private:
    std::map<std::string, double> m_seconds;
};

} // namespace ZorvikBench
