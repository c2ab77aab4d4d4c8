// A hosted parameter changed 1,000 times inside one gesture on the calling thread, as a plug-in
// automates from its audio thread, with a slot tracking its undo steps and a skin control mapped
// to it, against the same parameter with nothing listening (goal: at most 1.5). The slot and the
// mapping post to the skin's thread: the bench counts what they allocate after the first change
// and the calls left in the skin's queue (one value call of the mapping however many changes).
#include "PluginHost/FakeAudioPlugin.h"
#include "PluginHost/TestSlotValue.h"

#include "Zorvik/Audio/PluginHost/CLoadAudioPluginActionFactory.h"
#include "Zorvik/Audio/PluginHost/CMappedParameter.h"
#include "Zorvik/Containers/CNamedAttributes.h"
#include "Zorvik/DataModel/Objects/CCaptureCustomProperty.h"
#include "Zorvik/DataModel/Objects/CCaptureParam.h"
#include "Zorvik/SkinEngine/CLinkAppModel.h"
#include "Zorvik/SkinEngine/CSkinModel.h"
#include "Zorvik/System/IThreadInvoker.h"

#include "AllocationCounter.h"
#include "RatioReporter.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>
#include <vector>

namespace {

using namespace Zorvik;
using PluginHostTests::CFakeAudioPlugin;
using PluginHostTests::CTestSlotValue;

constexpr int kChanges = 1000;

// The skin's thread seen from the plug-in's: every call waits in a queue of fixed room until the
// bench runs it.
class CSkinThread : public System::IThreadInvoker {
public:
    CSkinThread() { m_queue.reserve(64); }
    bool InvokeSync(Core::ICommand* command, bool deleteCommand) override { return InvokeAsync(command, deleteCommand); }
    bool InvokeAsync(Core::ICommand* command, bool deleteCommand) override
    {
        m_queue.push_back({command, deleteCommand});
        most = std::max(most, static_cast<int>(m_queue.size()));
        return true;
    }
    bool IsInvokerThread() override { return m_running; }
    void RunPending()
    {
        m_running = true;
        std::vector<std::pair<Core::ICommand*, bool>> pending;
        pending.swap(m_queue);
        m_queue.reserve(64);
        for (auto [command, owned] : pending) {
            command->Execute();
            if (owned)
                delete command;
        }
        m_running = false;
    }

    int most = 0;

private:
    std::vector<std::pair<Core::ICommand*, bool>> m_queue;
    bool m_running = false;
};

// Counts the changes announced to the editor.
struct CAnnouncer : Core::ICommand {
    bool Execute() override { return ++count > 0; }
    int count = 0;
};

// A slot in a skin model running a plug-in of one parameter, mapped to a skin control.
struct CTrackedSlot {
    CTrackedSlot()
    {
        auto* slotProperty = new DataModel::Objects::CCaptureCustomProperty;
        model.AddCustomProperty("dsp.input_property0", slotProperty, nullptr, true);
        auto* rate = new DataModel::Objects::CCaptureParam;
        rate->GetWritableInfo().SetMax(200000.0);
        rate->SetValue(48000.0);
        model.AddCaptureParam("dsp.sample_rate", rate, nullptr, true);
        control.GetWritableInfo().SetMax(100.0);
        Containers::CNamedAttributes attributes;
        attributes.SetAttribute("plugin_property_id", "dsp.input_property0");
        Audio::PluginHost::CLoadAudioPluginActionFactory factory(nullptr, &announcer);
        action.reset(dynamic_cast<Audio::PluginHost::CLoadAudioPluginAction*>(factory.CreateAction(attributes)));
        AppEngine::CLinkAppModel link(*model.GetObjects(), model);
        action->Connect(link);
        plugin = new CFakeAudioPlugin("Bench", Audio::DSP::CProcessInfo());
        param = &plugin->GetFakeProcessor().params.Add();
        CTestSlotValue value;
        value.Install(plugin);
        slotProperty->SetValue(value);
        mapped = std::make_unique<Audio::PluginHost::CLoadAudioPluginAction::CMappedParameter>(&skin, param, &control);
    }
    ~CTrackedSlot()
    {
        mapped->Disconnect();
        skin.RunPending();
        action->Disconnect();
    }

    CSkinThread skin;
    CAnnouncer announcer;
    DataModel::Objects::CCaptureParam control;
    AppEngine::CSkinModel model{nullptr, &skin, nullptr, nullptr};
    std::unique_ptr<Audio::PluginHost::CLoadAudioPluginAction> action;
    CFakeAudioPlugin* plugin = nullptr;
    DataModel::Objects::CMTCaptureParam* param = nullptr;
    std::unique_ptr<Audio::PluginHost::CLoadAudioPluginAction::CMappedParameter> mapped;
};

void Gesture(DataModel::Objects::CMTCaptureParam& param, int iteration)
{
    param.BeginCapture();
    for (int i = 0; i < kChanges; ++i)
        param.SetValue(((iteration + i) % 1000) / 1000.0);
    param.EndCapture();
}

void ChangesTrackedAndMapped(benchmark::State& state)
{
    CTrackedSlot slot;
    int iteration = 0;
    for (auto _ : state) {
        Gesture(*slot.param, ++iteration);
        state.PauseTiming();
        slot.skin.RunPending();
        state.ResumeTiming();
    }
    // One gesture more, counted: allocations after its first change, and the calls it left for
    // the skin's thread (the mapping's begin and one value call, the slot's announcement).
    slot.skin.most = 0;
    slot.param->BeginCapture();
    slot.param->SetValue(0.123);
    long long allocations = 0;
    {
        Zorvik::Tests::AllocationCounter counter;
        for (int i = 1; i < kChanges; ++i)
            slot.param->SetValue(i / 1000.0);
        allocations = counter.GetCount();
    }
    state.counters["allocations after the first change"] = static_cast<double>(allocations);
    state.counters["calls queued for the skin"] = slot.skin.most;
    slot.param->EndCapture();
    slot.skin.RunPending();
}

void ChangesUnheard(benchmark::State& state)
{
    DataModel::Objects::CMTCaptureParam param;
    param.GetWritableInfo().SetMax(1.0);
    int iteration = 0;
    for (auto _ : state)
        Gesture(param, ++iteration);
}

BENCHMARK(ChangesTrackedAndMapped)->Repetitions(9)->MinTime(0.1);
BENCHMARK(ChangesUnheard)->Repetitions(9)->MinTime(0.1);

} // namespace

int main(int argc, char** argv)
{
    const ZorvikBench::SRunOptions options{.processorTime = true, .randomInterleaving = true};
    return ZorvikBench::RunBenchmarks(argc, argv, options, [&](const auto& reporter) {
        reporter.PrintMedianRatio("1,000 hosted changes in a gesture, tracked and mapped / unheard",
                                  "ChangesTrackedAndMapped/min_time:0.100/repeats:9",
                                  "ChangesUnheard/min_time:0.100/repeats:9", 1.5);
    });
}
