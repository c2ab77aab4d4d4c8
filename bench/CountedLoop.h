#pragma once

#include <benchmark/benchmark.h>

#if __has_include(<valgrind/callgrind.h>)
#include <valgrind/callgrind.h>
#else
#define CALLGRIND_ZERO_STATS
#define CALLGRIND_DUMP_STATS_AT(name)
#define CALLGRIND_TOGGLE_COLLECT
#endif

#include <string>
#include <utility>

namespace ZorvikBench {

// Under callgrind, the instructions of a benchmark's timed loop alone: the counts are zeroed where
// this is made, just before the loop, and dumped when it goes, just after it, as "NAME ITERATIONS"
// (GuiInstructionCounts.cpp reads them). Outside callgrind the requests cost a few instructions.
class CCountedLoop {
public:
    CCountedLoop(const benchmark::State& state, std::string name) : m_state(state), m_name(std::move(name))
    {
        CALLGRIND_ZERO_STATS;
    }
    ~CCountedLoop()
    {
        const std::string dump = m_name + " " + std::to_string(m_state.iterations());
        CALLGRIND_DUMP_STATS_AT(dump.c_str());
    }
    CCountedLoop(const CCountedLoop&) = delete;
    CCountedLoop& operator=(const CCountedLoop&) = delete;

private:
    const benchmark::State& m_state;
    std::string m_name;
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
