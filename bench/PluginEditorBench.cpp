// What the MIDI side pays for a user interface watching the last control change: writes to
// the plug-in's message with a last-message proxy listening, against the same writes with no
// listener. Run once, the program ends with the ratio of the two (goal: at most 1.5).

#include "AllocationCounter.h"
#include "RatioReporter.h"

#include "Zorvik/Audio/Plugin/CMIDICCMessage.h"
#include "Zorvik/Audio/Plugin/Editor/CConstMIDICCMessageTimerProxy.h"
#include "Zorvik/System/ITimerProvider.h"

#include <benchmark/benchmark.h>

namespace {

using Zorvik::Audio::Plugin::CConstMIDICCMessageTimerProxy;
using Zorvik::Audio::Plugin::CMIDICCMessage;

// Keeps the proxy's timer and never ticks it: only the MIDI side is measured.
class CIdleTimers : public Zorvik::System::ITimerProvider {
public:
    bool AddTimer(std::int32_t, Zorvik::Core::ICommand*) override { return true; }
    void RemoveTimer(Zorvik::Core::ICommand* command, bool destroy) override
    {
        if (destroy)
            delete command;
    }
};

// Every write changes the value, so both events of the message notify.
void WriteControlChanges(benchmark::State& state, CMIDICCMessage& message)
{
    int value = 0;
    Zorvik::Tests::AllocationCounter allocations;
    for (auto _ : state) {
        value = (value + 1) & 127;
        message.SetValue(value);
    }
    state.counters["allocations"] = static_cast<double>(allocations.GetCount());
    benchmark::DoNotOptimize(message.GetValue());
}

void ControlChangeWithoutListeners(benchmark::State& state)
{
    CMIDICCMessage message;
    WriteControlChanges(state, message);
}

void ControlChangeWatchedByLastMessageProxy(benchmark::State& state)
{
    CMIDICCMessage message;
    CIdleTimers timers;
    CConstMIDICCMessageTimerProxy proxy(&message, &timers);
    WriteControlChanges(state, message);
}

} // namespace

BENCHMARK(ControlChangeWithoutListeners);
BENCHMARK(ControlChangeWatchedByLastMessageProxy);

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    ZorvikBench::CRatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    reporter.PrintRatio("control change watched by a last-message proxy / without listeners",
                        "ControlChangeWatchedByLastMessageProxy", "ControlChangeWithoutListeners", 1.5);
    return 0;
}
