#pragma once

#include "CountedCalls.h"

#include <benchmark/benchmark.h>

#include <set>
#include <string>
#include <utility>

#if __has_include(<valgrind/callgrind.h>)
#include <valgrind/callgrind.h>
#else
#define CALLGRIND_ZERO_STATS
#define CALLGRIND_DUMP_STATS_AT(name)
#define CALLGRIND_TOGGLE_COLLECT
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


// Under callgrind, the instructions of a benchmark's timed loop after its first iteration (which
// pays for first-time work: caches filled, GL pipelines built): run the loop over this in place of
// the state. The counts are zeroed as the first iteration ends and dumped when this goes, just
// after the loop, as "NAME ITERATIONS" (GuiInstructionCounts.cpp reads them); a loop of one
// iteration dumps nothing. Outside callgrind the requests cost a few instructions.
class CCountedLoop {
public:
    class CIterator {
    public:
        CIterator(benchmark::State::StateIterator iterator, CCountedLoop& loop) : m_iterator(iterator), m_loop(loop) {}
        benchmark::State::StateIterator::Value operator*() const { return *m_iterator; }
        CIterator& operator++()
        {
            ++m_iterator;
            if (++m_loop.m_done == 1)
                CALLGRIND_ZERO_STATS;
            return *this;
        }
        bool operator!=(const CIterator& other) const { return m_iterator != other.m_iterator; }

    private:
        benchmark::State::StateIterator m_iterator;
        CCountedLoop& m_loop;
    };

    CCountedLoop(benchmark::State& state, std::string name) : m_state(state), m_name(std::move(name)) {}
    ~CCountedLoop()
    {
        if (m_done < 2)
            return;
        const std::string dump = m_name + " " + std::to_string(m_done - 1);
        CALLGRIND_DUMP_STATS_AT(dump.c_str());
    }
    CCountedLoop(const CCountedLoop&) = delete;
    CCountedLoop& operator=(const CCountedLoop&) = delete;

    // In this order: the library starts its timer in end().
    CIterator begin() { return CIterator(m_state.begin(), *this); }
    CIterator end() { return CIterator(m_state.end(), *this); }

private:
    benchmark::State& m_state;
    std::string m_name;
    long long m_done = 0;
};

// Under callgrind, leaves out of the counts what runs while it lives: the untimed part of a loop.
class CUncountedPart {
public:
    CUncountedPart() { CALLGRIND_TOGGLE_COLLECT; }
    ~CUncountedPart() { CALLGRIND_TOGGLE_COLLECT; }
    CUncountedPart(const CUncountedPart&) = delete;
    CUncountedPart& operator=(const CUncountedPart&) = delete;
};

} // namespace ZorvikBench
