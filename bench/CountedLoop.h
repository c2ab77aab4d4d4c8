#pragma once

#include "CountedCalls.h"

#include <benchmark/benchmark.h>

#include <set>
#include <string>

#if __has_include(<valgrind/callgrind.h>)
#include <valgrind/callgrind.h>
#else
#define CALLGRIND_ZERO_STATS
#define CALLGRIND_DUMP_STATS_AT(name)
#endif

namespace ZorvikBench {

// Set by RunBenchmarks when the program was started with --count (under callgrind).
inline bool g_countingInstructions = false;

// The measured loop of a benchmark. Started with --count under callgrind (`make bench-count`),
// the program counts instead of timing: one call not counted (what a first call makes once),
// then the instructions of kCountedCalls calls, dumped under the given name for
// InstructionCounts to read, once a name whatever the repetitions; the library's timed loop is
// skipped. A busy machine moves the time
// of a block by more than the effects these ratios hold; it cannot move its instructions.
template <class TBody>
void RunMeasuredLoop(benchmark::State& state, const std::string& countedName, TBody&& body)
{
    if (g_countingInstructions) {
        static std::set<std::string> counted;
        if (!counted.insert(countedName).second) {
            state.SkipWithError("counted in instructions");
            return;
        }
        body();
        CALLGRIND_ZERO_STATS;
        for (int call = 0; call < kCountedCalls; ++call)
            body();
        CALLGRIND_DUMP_STATS_AT(countedName.c_str());
        state.SkipWithError("counted in instructions");
        return;
    }
    for (auto _ : state)
        body();
}

} // namespace ZorvikBench
