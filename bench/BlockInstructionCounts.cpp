/*
 * Measures the cost of an audio block in instructions instead of time: bench programs run under
 * callgrind, and the ratio of two benchmarks' totals is printed beside its goal.
 * PrintBlockInstructionCounts holds the table of programs, filters and ratios; for each program
 * PrintCountedRatios runs it through CountBenchProgram and looks both sides of a ratio up by name
 * in the map that comes back. The names in the table must therefore equal those the bench programs
 * count under, letter for letter. Goals are printed, not enforced.
 */
#include "BlockInstructionCounts.h"
#include "CallgrindDumps.h"

#include "CountedCalls.h"

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <initializer_list>
#include <map>
#include <string>

namespace ZorvikBench {

namespace {

namespace fs = std::filesystem;

// The instructions of each dump a bench program made under --count, by the name it was dumped
// under; empty when the program failed.
std::map<std::string, double> CountBenchProgram(const fs::path& folder, const char* program, const char* filter)
{
    // Counts on across calls, so the programs run one after another write blocks.1, blocks.2 and
    // so on, and no run's dumps mix with those of an earlier one in the same folder.
    static int run = 0;
    const fs::path out = folder / ("blocks." + std::to_string(++run));
    // The filter stands in single quotes because it may hold a |, which the shell would otherwise
    // take for a pipe. The program's own output is dropped to keep it from between the ratio
    // lines.
    std::string command = "valgrind --tool=callgrind --callgrind-out-file=";
    command.append(out.string()).append(" ").append(program).append(" --count '--benchmark_filter=");
    command.append(filter).append("' > /dev/null 2>&1");
    std::map<std::string, double> counts;
    if (std::system(command.c_str()) != 0)
        return counts;
    // Totals of zero are left out, so a reference found in the map can be divided by. A name met
    // again overwrites the total before it.
    for (const auto& [name, total] : ReadCallgrindDumps(out.string()))
        if (total > 0.0)
            counts[name] = total;
    return counts;
}

// One comparison; measured and reference are keys into the counted totals, such as
// "CopyThroughStreams/64", not the longer names the benchmark library reports.
struct SCountedRatio {
    const char* label;
    const char* measured;
    const char* reference;
    double goal;
    // Why the goal stands where it does, printed with it; null where it needs no word.
    const char* reason = nullptr;
};

// One line a ratio: both sides' instructions a call beside it.
void PrintCountedRatios(const fs::path& folder, const char* program, const char* filter,
                        std::initializer_list<SCountedRatio> ratios)
{
    const std::map<std::string, double> counts = CountBenchProgram(folder, program, filter);
    for (const SCountedRatio& ratio : ratios) {
        const auto measured = counts.find(ratio.measured);
        const auto reference = counts.find(ratio.reference);
        // A failed run gives an empty map, so all its ratios end here; a single missing name costs
        // only the ratios that use it.
        if (measured == counts.end() || reference == counts.end()) {
            std::printf("%s instructions: not counted, the benchmark did not run\n", ratio.label);
            continue;
        }
        // Both totals cover kCountedCalls calls, which cancels out in the ratio and is divided out
        // only for the figures a block: 300 against 200 instructions a call prints 1.50 and "300 /
        // 200 a block".
        std::printf("%s instructions: %.2f (goal: at most %g; %.0f / %.0f a block%s%s)\n", ratio.label,
                    measured->second / reference->second, ratio.goal, measured->second / kCountedCalls,
                    reference->second / kCountedCalls, ratio.reason != nullptr ? "; " : "",
                    ratio.reason != nullptr ? ratio.reason : "");
    }
}

} // namespace

void PrintBlockInstructionCounts(const fs::path& folder)
{
    // The slash after 64 fits because the library appends further parts, such as the minimum time,
    // to the name it filters on; the 512 runs stay out.
    PrintCountedRatios(folder, ZORVIK_AUDIO_DSP_BENCH, "/64/",
                       {
                           {"CopyStreams 64 stereo / plain loop", "CopyThroughStreams/64", "CopyPlainLoop/64", 1.5},
                           {"MixStreamsDuplicatingLast 64 stereo / plain loop", "MixThroughStreams/64", "MixPlainLoop/64",
                            1.6,
                            "not 1.5: finding the records behind the lists and checking each channel's view, silence "
                            "and overlap is about 140 instructions a block at any length, half of a plain mix of 64"},
                           {"CrossfadeStreams 64 stereo / plain loop", "CrossfadeThroughStreams/64",
                            "CrossfadePlainLoop/64", 1.5},
                           {"Base filter block 64 stereo / plain copy", "FilterBlock/64", "CopyPlainLoop/64", 1.6,
                            "not 1.5: the bypass state, the silence flags and the stream lists a filter block "
                            "checks are about 95 instructions at any length, half of a plain copy of 64"},
                       });
    PrintCountedRatios(
        folder, ZORVIK_DELAY_BENCH, ".",
        {
            {"CMultiChannelDelay::Process 2 x 512, delay 100 / plain copy", "MultiChannelDelay", "PlainCopy", 3,
             "a delay moves each channel's block once and 100 samples into and out of its ring, in three to five "
             "block copies where the plain copy makes one; their starts and the lists' calls are about 400 "
             "instructions a block"},
            {"CLatencyDelayLines::ProcessBypassed 2 x 512, delay 256 / two memcpy", "LatencyBypass", "TwoMemcpy", 3,
             "half of each block goes through the ring, in and out again: one and a half times the samples of two "
             "memcpy, in several block copies a channel, each with its own start"},
        });
    PrintCountedRatios(folder, ZORVIK_VST_PLUGIN_BENCH, "/64/",
                       {{"VSTPluginProcessReplacing64", "ModuleProcessReplacing/64", "FilterProcess/64", 1.4,
                         "not 1.3: a block's own work in the module (the lock that keeps blocks and resets apart, "
                         "the bypass manager, the stream records, the input changes, the output step and the "
                         "latency report) is about 600 instructions at any length, a third of a gain block of 64"}});
    // The names end in the macro's value, which must be a string literal to join its neighbours,
    // and must begin with TestVst2 to fit the filter.
    PrintCountedRatios(folder, ZORVIK_VST_HOST_BENCH, "ThroughProcessor/TestVst2|Direct/TestVst2",
                       {{"CVSTAudioProcessor::Process 2 x 512 / processReplacing, test plug-in",
                         "ThroughProcessor/" ZORVIK_TEST_VST2, "Direct/" ZORVIK_TEST_VST2, 1.3}});
    // The filter matches inside a name, so this one picks both HostedProcess/0 and
    // DirectProcess/0.
    PrintCountedRatios(folder, ZORVIK_VST3_HOST_BENCH, "Process/0",
                       {{"CVST3AudioProcessor::Process 2 x 512, 128 parameters / the plug-in's process",
                         "HostedProcess/0", "DirectProcess/0", 1.5}});
    PrintCountedRatios(folder, ZORVIK_SCRIPTED_FILTER_BENCH, "ScriptProcess",
                       {
                           {"Script processSample biquad 64 stereo / processBlock", "ScriptProcessSample/64",
                            "ScriptProcessBlock/64", 1.7},
                           {"Script processSample biquad 512 stereo / processBlock", "ScriptProcessSample/512",
                            "ScriptProcessBlock/512", 1.7},
                       });
}

} // namespace ZorvikBench
