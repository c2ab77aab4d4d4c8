// What the audio side pays for a user interface watching a parameter: SetValue on a
// thread-safe parameter watched by a parameter timer proxy, against the same SetValue with
// no listener at all. Run once, the program ends with the ratio of the two (goal: at most 1.5).

#include "RatioReporter.h"

#include "Zorvik/Core/ICommand.h"
#include "Zorvik/DataModel/Objects/CConstCaptureParamTimerProxy.h"
#include "Zorvik/DataModel/Objects/CMTCaptureParam.h"
#include "Zorvik/System/ITimerProvider.h"

#include <benchmark/benchmark.h>

namespace {

using namespace Zorvik::DataModel::Objects;

// Keeps the proxy's timer and never ticks it: only the audio side is measured.
class CIdleTimers : public Zorvik::System::ITimerProvider {
public:
    bool AddTimer(std::int32_t, Zorvik::Core::ICommand*) override { return true; }
    void RemoveTimer(Zorvik::Core::ICommand* command, bool destroy) override
    {
        if (destroy)
            delete command;
    }
};

// Every call changes the value, so every call notifies.
void SetValues(benchmark::State& state, CMTCaptureParam& param)
{
    double value = 0.0;
    for (auto _ : state) {
        value = value == 0.0 ? 1.0 : 0.0;
        param.SetValue(value);
    }
    benchmark::DoNotOptimize(param.GetValue());
}

struct CBenchParam : CMTCaptureParam {
    CBenchParam() { GetWritableInfo().SetMax(1.0); }
};

void SetValueWithoutListeners(benchmark::State& state)
{
    CBenchParam param;
    SetValues(state, param);
}

void SetValueWatchedByTimerProxy(benchmark::State& state)
{
    CBenchParam param;
    CIdleTimers timers;
    CConstCaptureParamTimerProxy proxy(&param, &timers);
    SetValues(state, param);
}

} // namespace

BENCHMARK(SetValueWithoutListeners);
BENCHMARK(SetValueWatchedByTimerProxy);

int main(int argc, char** argv)
{
    return ZorvikBench::RunBenchmarks(argc, argv, {}, [&](const auto& reporter) {
        reporter.PrintRatio("parameter SetValue watched by a timer proxy / without listeners",
                            "SetValueWatchedByTimerProxy", "SetValueWithoutListeners", 1.5);
    });
}
