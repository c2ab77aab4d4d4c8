// The skin script engine's own costs. The script view of 1,000 parameters in 100 groups of 10
// alike (one class for all groups) against 1,000 parameters at the top level (no class), each
// declared and built into a fresh engine; and a Script action "gain += 0.01;" executed against
// a Script action that does nothing, which is what the script library's call costs, and against
// an action whose native command makes the same change. Run once, the program ends with the
// ratios (goals: at most 2 for the views, at most 2 against the empty Script action; none
// against the native action, whose call costs a fraction of the library's).

#include "BenchTextSource.h"
#include "RatioReporter.h"

#include "Zorvik/AppEngineAngelScript/CASAppScriptEngine.h"
#include "Zorvik/Core/TCommand.h"
#include "Zorvik/DataModel/CModelObjectBuilder.h"
#include "Zorvik/DataModel/Objects/CAction.h"
#include "Zorvik/DataModel/Objects/CCaptureParam.h"
#include "Zorvik/Runtime/CDynamicObject.h"
#include "Zorvik/Runtime/CDynamicObjectsDictionary.h"

#include <benchmark/benchmark.h>

#include <string>

namespace {

using namespace Zorvik;
using AppEngineAngelScript::CASAppScriptEngine;
using DataModel::Objects::CCaptureParam;
using DataModel::Objects::ICaptureParam;

struct CBenchParam : CCaptureParam {
    CBenchParam() { GetWritableInfo().SetMax(1e300); }
};

void AddParam(Runtime::CDynamicObjectsDictionary& objects, const std::string& id)
{
    objects.AddObject(id.c_str(),
                      DataModel::CModelObjectBuilder().BuildObject(static_cast<ICaptureParam*>(new CBenchParam), 1, 0),
                      true);
}

void BuildViews(benchmark::State& state, const Runtime::CDynamicObjectsDictionary& objects)
{
    for (auto _ : state)
    {
        state.PauseTiming();
        CASAppScriptEngine engine;
        engine.Init();
        state.ResumeTiming();
        engine.PreCompile(objects, nullptr);
        engine.Build(objects, 0);
        state.PauseTiming();
        engine.Disconnect();
        state.ResumeTiming();
    }
}

void GroupedView(benchmark::State& state)
{
    Runtime::CDynamicObjectsDictionary objects;
    for (int group = 0; group < 100; ++group)
        for (int i = 0; i < 10; ++i)
            AddParam(objects, "group" + std::to_string(group) + ".p" + std::to_string(i));
    BuildViews(state, objects);
}

void UngroupedView(benchmark::State& state)
{
    Runtime::CDynamicObjectsDictionary objects;
    for (int i = 0; i < 1000; ++i)
        AddParam(objects, "p" + std::to_string(i));
    BuildViews(state, objects);
}

void RunScriptAction(benchmark::State& state, const char* script, const char* required)
{
    Runtime::CDynamicObjectsDictionary objects;
    AddParam(objects, "gain");
    CASAppScriptEngine engine;
    engine.Init();
    engine.PreCompile(objects, nullptr);
    engine.Build(objects, 0);
    DataModel::Objects::CAction action(engine.CreateScriptCommand(script, required, BenchSource("bench.xml")), 1);
    if (!engine.CompileScripts(nullptr))
        state.SkipWithError("the script does not compile");
    for (auto _ : state)
        action.Execute();
    engine.Disconnect();
}

void ScriptAction(benchmark::State& state)
{
    RunScriptAction(state, "gain += 0.01;", "gain");
}

// What the script library allows: a call into the engine that does nothing.
void EmptyScriptAction(benchmark::State& state)
{
    RunScriptAction(state, ";", "");
}

struct CNativeGainStep {
    void Run() { gain.SetValue(gain.GetValue() + 0.01); }
    ICaptureParam& gain;
};

void NativeAction(benchmark::State& state)
{
    CBenchParam gain;
    CNativeGainStep step{gain};
    Core::TCommand<CNativeGainStep, void> command(&step, &CNativeGainStep::Run);
    DataModel::Objects::CAction action(&command, 0);
    for (auto _ : state)
        action.Execute();
    benchmark::DoNotOptimize(gain.GetValue());
}

} // namespace

BENCHMARK(GroupedView);
BENCHMARK(UngroupedView);
BENCHMARK(ScriptAction);
BENCHMARK(EmptyScriptAction);
BENCHMARK(NativeAction);

int main(int argc, char** argv)
{
    // Processor time: single-thread work, on a machine that is often busy.
    return ZorvikBench::RunBenchmarks(argc, argv, {.processorTime = true}, [&](const auto& reporter) {
        reporter.PrintRatio("script view of 1,000 parameters in 100 groups of 10 alike / of 1,000 ungrouped "
                            "parameters",
                            "GroupedView", "UngroupedView", 2);
        reporter.PrintRatio("a Script action gain += 0.01; executed / a Script action doing nothing", "ScriptAction",
                            "EmptyScriptAction", 2);
        reporter.PrintRatioWithoutGoal("a Script action gain += 0.01; executed / a native action making the same change",
                                       "ScriptAction", "NativeAction",
                                       "the script library's own call costs most of it; the line above holds the "
                                       "goal");
    });
}
