// The paste actions' enabled state on the model's timer: 100 "PasteObject" actions, each with
// its ".enabled" parameter, ticked with the clipboard unchanged, against a tick of 100 timers
// that do nothing. The actions of one model share one clipboard timer, which reads the
// clipboard's sequence number once per tick and runs nothing more while it did not change; the
// program ends with the tick ratio (goal: at most 1.2).

#include "NoOpCommand.h"
#include "RatioReporter.h"

#include "Zorvik/Containers/CNamedAttributes.h"
#include "Zorvik/DataModel/Objects/CCaptureParam.h"
#include "Zorvik/SkinEngine/CLinkAppModel.h"
#include "Zorvik/SkinEngine/CSkinModel.h"
#include "Zorvik/DataModel/AppEngine/IAppObjectsDictionary.h"
#include "Zorvik/SkinEngine/ICustomAction.h"
#include "Zorvik/SkinEngine/UI/GUIActions/CPasteObjectAction.h"
#include "Zorvik/System/CTimerSerializer.h"

#include "Platform/Backends/Headless/CHeadlessDriver.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using namespace Zorvik;

constexpr int kActionCount = 100;

DataModel::Objects::CCaptureParam* NewParam(double value)
{
    auto* param = new DataModel::Objects::CCaptureParam;
    param->GetWritableInfo().SetMax(1.0);
    param->SetValue(value);
    return param;
}

void PasteTick(benchmark::State& state)
{
    Platform::Headless::CHeadlessDriver driver;
    System::CTimerSerializer timers(nullptr, true);
    AppEngine::CSkinModel model(&timers, nullptr, nullptr, nullptr);
    model.AddCaptureParam("gain", NewParam(0.5), nullptr, true);
    model.AddCaptureParam("alive", NewParam(1.0), nullptr, true);
    AppEngine::GUIActions::CPasteObjectActionFactory factory;
    std::vector<std::unique_ptr<AppEngine::ICustomAction>> actions;
    for (int i = 0; i < kActionCount; ++i) {
        const std::string id = "paste" + std::to_string(i);
        model.AddCaptureParam((id + ".enabled").c_str(), NewParam(0.0), nullptr, true);
        Containers::CNamedAttributes attributes;
        attributes.SetAttribute("id", id.c_str());
        attributes.SetAttribute("object_id", "gain");
        attributes.SetAttribute("applicative_type", "eq");
        actions.emplace_back(factory.CreateAction(attributes));
        AppEngine::CLinkAppModel link(*model.GetObjects(), model);
        actions.back()->Connect(link);
    }
    for (auto _ : state)
        timers.Execute();
    for (auto& action : actions)
        action->Disconnect();
}

void EmptyTick(benchmark::State& state)
{
    System::CTimerSerializer timers(nullptr, true);
    std::vector<ZorvikBench::CNoOpCommand> commands(kActionCount);
    for (auto& command : commands)
        timers.AddTimer(AppEngine::GUIActions::CPasteObjectAction::updatePeriod, &command);
    for (auto _ : state)
        timers.Execute();
    for (auto& command : commands)
        timers.RemoveTimer(&command, false);
}

} // namespace

BENCHMARK(PasteTick);
BENCHMARK(EmptyTick);

int main(int argc, char** argv)
{
    return ZorvikBench::RunBenchmarks(argc, argv, {.processorTime = true}, [&](const auto& reporter) {
        reporter.PrintRatio("100 PasteObject actions with '.enabled', clipboard unchanged: one 500 ms tick / an empty tick",
                            "PasteTick", "EmptyTick", 1.2);
    });
}
