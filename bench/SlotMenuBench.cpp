// The slot's menu built for a plug-in with 1,000 programs and 500 parameters, against the same
// menu for 100 programs and 50 parameters: the menu is made afresh at each opening, so it must
// grow with the plug-in and no faster (goal: at most 12, ten times the items).
#include "PluginHost/FakeAudioPlugin.h"
#include "PluginHost/TestSlotValue.h"

#include "Zorvik/Audio/PluginHost/CLoadAudioPluginAction.h"
#include "Zorvik/Audio/PluginHost/CLoadAudioPluginActionFactory.h"
#include "Zorvik/Containers/CNamedAttributes.h"
#include "Zorvik/DataModel/Objects/CCaptureCustomProperty.h"
#include "Zorvik/DataModel/Objects/CCaptureParam.h"
#include "Zorvik/DataModel/Objects/CCaptureString.h"
#include "Zorvik/GUI/CPopupMenu.h"
#include "Zorvik/SkinEngine/CLinkAppModel.h"
#include "Zorvik/SkinEngine/CSkinModel.h"

#include "Platform/Backends/Headless/CHeadlessDriver.h"

#include "RatioReporter.h"

#include <benchmark/benchmark.h>

#include <memory>

namespace {

using namespace Zorvik;

// A slot running a plug-in of that many programs and parameters, with the objects that give
// the menu all its entries: the names, the show-editor parameter, the channel counts, MIDI
// routing over two ports a side, a mapping table over three controls.
struct CSlot {
    CSlot(int programs, int params)
    {
        auto* slotProperty = new DataModel::Objects::CCaptureCustomProperty;
        model.AddCustomProperty("dsp.input_property0", slotProperty, nullptr, true);
        model.AddCustomProperty("routes", new DataModel::Objects::CCaptureCustomProperty, nullptr, true);
        model.AddCustomProperty("map", new DataModel::Objects::CCaptureCustomProperty, nullptr, true);
        for (const char* id : {"dsp.sample_rate", "dsp.connected_inputs_count", "dsp.connected_outputs_count", "show",
                               "knob0", "knob1", "knob2"}) {
            auto* param = new DataModel::Objects::CCaptureParam;
            param->GetWritableInfo().SetMax(200000.0);
            param->SetValue(2.0);
            model.AddCaptureParam(id, param, nullptr, true);
        }
        model.AddString("name", new DataModel::Objects::CCaptureString, nullptr, true);
        model.AddString("custom", new DataModel::Objects::CCaptureString, nullptr, true);
        Containers::CNamedAttributes attributes;
        for (auto [name, value] : {std::pair{"plugin_property_id", "dsp.input_property0"},
                                   std::pair{"plugin_name_string_id", "name"},
                                   std::pair{"plugin_custom_name_string_id", "custom"},
                                   std::pair{"plugin_show_editor_param_id", "show"},
                                   std::pair{"midi_routing_property_id", "routes"},
                                   std::pair{"param_mapping_property_id", "map"},
                                   std::pair{"mapping_parameters_ids", "knob0;knob1;knob2"},
                                   std::pair{"midi_input_ports", "In A;In B"}, std::pair{"midi_output_ports", "Out A;Out B"}})
            attributes.SetAttribute(name, value);
        Audio::PluginHost::CLoadAudioPluginActionFactory factory(nullptr, nullptr);
        action.reset(dynamic_cast<Audio::PluginHost::CLoadAudioPluginAction*>(factory.CreateAction(attributes)));
        AppEngine::CLinkAppModel link(*model.GetObjects(), model);
        action->Connect(link);
        auto* plugin = new PluginHostTests::CFakeAudioPlugin("Bench", Audio::DSP::CProcessInfo());
        plugin->presets.AddNumbered(programs);
        for (int i = 0; i < params; ++i)
            plugin->GetFakeProcessor().params.Add();
        PluginHostTests::CTestSlotValue value;
        value.Install(plugin);
        slotProperty->SetValue(value);
    }
    ~CSlot() { action->Disconnect(); }

    AppEngine::CSkinModel model{nullptr, nullptr, nullptr, nullptr};
    std::unique_ptr<Audio::PluginHost::CLoadAudioPluginAction> action;
};

void BuildMenu(benchmark::State& state)
{
    Platform::Headless::CHeadlessDriver driver;
    CSlot slot(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
    for (auto _ : state) {
        GUI::CPopupMenu menu;
        slot.action->BuildMenu(menu);
        benchmark::DoNotOptimize(menu.GetItemCount());
    }
}

} // namespace

BENCHMARK(BuildMenu)->Args({100, 50})->Args({1000, 500})->Unit(benchmark::kMicrosecond);

int main(int argc, char** argv)
{
    return ZorvikBench::RunBenchmarks(argc, argv, {.processorTime = true}, [&](const auto& reporter) {
        reporter.PrintRatio("Slot menu of a plug-in with 1,000 programs and 500 parameters / with 100 and 50",
                            "BuildMenu/1000/500", "BuildMenu/100/50", 12.0);
    });
}
