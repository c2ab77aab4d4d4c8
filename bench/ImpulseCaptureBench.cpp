// An impulse capture of a slot's VST 2 plug-in as the skin's thread runs it, whole: the second
// instance made from the slot's value, the capture at 48 kHz in blocks of 512 and the file
// written. The test pass-through plug-in's, against its goal of 50 ms (printed as a ratio to
// 50 ms); ZamVerb's, where installed, without a goal: its tail runs to the 30 s limit.
#include "Platform/System/UserFolders.h"
#include "Zorvik/Audio/PluginHost/CCapturePluginAsImpulseAction.h"
#include "Zorvik/Audio/VSTHost/CVSTPluginPropertyValue.h"
#include "Zorvik/DataModel/Objects/CCaptureCustomProperty.h"
#include "Zorvik/DataModel/Objects/CCaptureParam.h"
#include "Zorvik/SkinEngine/CLinkAppModel.h"
#include "Zorvik/SkinEngine/CSkinModel.h"

#include "RatioReporter.h"
#include "TempFolder.h"

#include <benchmark/benchmark.h>

namespace {

using namespace Zorvik;

constexpr double kGoalSeconds = 0.050;
const char* const kZamVerb = "/usr/lib/vst/ZamVerb-vst.so";

// A skin model at 48 kHz in blocks of 512 whose slot runs the module's plug-in, a capture
// action connected to it, and the Documents folder in a folder of the bench's own.
struct CCaptureSlot {
    explicit CCaptureSlot(const char* module)
    {
        Platform::RedirectUserFolders(home.GetPath().c_str());
        auto* slot = new DataModel::Objects::CCaptureCustomProperty;
        model.AddCustomProperty("dsp.input_property0", slot, nullptr, true);
        for (auto [id, value] : {std::pair{"dsp.sample_rate", 48000.0}, std::pair{"dsp.max_block_size", 512.0}}) {
            auto* param = new DataModel::Objects::CCaptureParam;
            param->GetWritableInfo().SetMax(200000.0);
            param->SetValue(value);
            model.AddCaptureParam(id, param, nullptr, true);
        }
        Audio::VSTHost::CVSTPluginPropertyValue value;
        loaded = value.LoadPlugin(module, 0);
        slot->SetValue(value);
        capture.SetPluginPropertyId("dsp.input_property0");
        capture.SetSampleRateParamId("dsp.sample_rate");
        capture.SetMaxBlockSizeParamId("dsp.max_block_size");
        AppEngine::CLinkAppModel link(*model.GetObjects(), model);
        capture.Connect(link);
    }
    ~CCaptureSlot()
    {
        capture.Disconnect();
        Platform::RedirectUserFolders(nullptr);
    }

    Zorvik::Tests::TempFolder home;
    AppEngine::CSkinModel model{nullptr, nullptr, nullptr, nullptr};
    Audio::PluginHost::CCapturePluginAsImpulseAction capture;
    bool loaded = false;
};

void Capture(benchmark::State& state, const char* module)
{
    CCaptureSlot slot(module);
    if (!slot.loaded) {
        state.SkipWithError("not installed");
        return;
    }
    for (auto _ : state) {
        if (!slot.capture.Execute()) {
            state.SkipWithError("no file written");
            return;
        }
    }
}

BENCHMARK_CAPTURE(Capture, PassThrough, ZORVIK_PASS_THROUGH_VST2)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Capture, ZamVerb, kZamVerb)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    return ZorvikBench::RunBenchmarks(argc, argv, {}, [](const ZorvikBench::CRatioReporter& reporter) {
        reporter.PrintRatioToTime("impulse capture of the pass-through plug-in / 50 ms", "Capture/PassThrough",
                                  kGoalSeconds, 1.0);
        reporter.PrintMilliseconds("impulse capture of ZamVerb", "Capture/ZamVerb");
    });
}
