#pragma once

#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace ZorvikBench {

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

    // Prints "label: time ms (goal: at most goal ms)" when it ran.
    void PrintMilliseconds(const char* label, const std::string& measured, double goalMilliseconds) const
    {
        const auto m = m_seconds.find(measured);
        if (m != m_seconds.end())
            std::printf("%s: %.1f ms (goal: at most %g ms)\n", label, m->second * 1000.0, goalMilliseconds);
    }

private:
    bool m_processorTime;
    std::map<std::string, double> m_seconds;
    std::set<std::string> m_means;
};

} // namespace ZorvikBench
