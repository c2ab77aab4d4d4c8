// A model file through the loading the plug-in model uses: the input is written as the file and
// loaded into a fresh model of a small plug-in (a sample rate, two parameters with their MIDI
// settings, a text) beside a shared model holding "gain", so that the plug-in's "dsp." and
// "midi." names and "shared.gain" resolve when a file uses them. The model's scripts run as in
// the product, stopped after 50 ms instead of 2 s. Every input ends, and a load that fails says
// so in the log.
#include "FuzzSupport.h"

#include "System/TestTimerProvider.h"
#include "Zorvik/AppEngineAngelScript/CASAppScriptEngineFactory.h"
#include "Zorvik/Audio/Plugin/CGUIConnections.h"
#include "Zorvik/Audio/Plugin/CMIDIController.h"
#include "Zorvik/Audio/Plugin/Editor/PluginSkinModelLoad.h"
#include "Zorvik/Audio/Plugin/TMTRefCountCaptureObjectFactories.h"
#include "Zorvik/Containers/IConstVector.h"
#include "Zorvik/Core/TNCDynamicVector.h"
#include "Zorvik/Core/TValue.h"
#include "Zorvik/CoreUtilities/CMemMessageLog.h"
#include "Zorvik/CoreUtilities/TDynamicCollection.h"
#include "Zorvik/DataModel/Objects/CCaptureParam.h"
#include "Zorvik/DataModel/Objects/CMTCaptureParam.h"
#include "Zorvik/DataModel/Objects/CStringInfo.h"
#include "Zorvik/SkinEngine/CSkinModel.h"

#include <cstdint>
#include <string>

using namespace Zorvik;

namespace {

using DataModel::Objects::CMTCaptureParam;
using DataModel::Objects::CStringInfo;
using DataModel::Objects::IConstStringInfo;

using Params = CoreUtilities::TDynamicCollection<CMTCaptureParam, DataModel::Objects::ICaptureParam,
                                                 Audio::Plugin::HostParams, Core::TNCDynamicVector<CMTCaptureParam>>;
using Texts = Audio::Plugin::TMTRefCountCaptureObjectFactories<const char*, IConstStringInfo, CStringInfo>;

struct CLabelInfo : Containers::IConstVector<IConstStringInfo> {
    int GetCount() const override { return 1; }
    const IConstStringInfo* GetAt(int index) const override { return index == 0 ? &label : nullptr; }
    CStringInfo label{"Label", nullptr, "text"};
};

// Made for each input, so that what one file writes into the plug-in never reaches the next.
struct CFuzzPlugin {
    CFuzzPlugin()
    {
        for (int i = 0; i < params.GetCount(); ++i)
            params.GetVector()[i].GetWritableInfo().SetMax(1.0);
        connections.sampleRate = &sampleRate;
        connections.hostInputParams = &params;
        connections.inputStrings = &texts;
        connections.midiController = &midi;
    }

    Core::TValue<double> sampleRate{44100.0};
    Params params{2};
    CLabelInfo labelInfo;
    Texts texts{labelInfo, nullptr};
    Audio::Plugin::CMIDIController midi{2, 0};
    Audio::Plugin::CGUIConnections connections;
};

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    AppEngineAngelScript::CASAppScriptEngineFactory::SetScriptTimeLimit(std::chrono::milliseconds(50));
    AppEngineAngelScript::RegisterSkinScripting();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string path = ZorvikFuzz::WriteInput("model.model", data, size);
    CFuzzPlugin plugin;
    ZorvikTest::CRecordingTimers timers;
    AppEngine::CSkinModel shared(&timers, nullptr, nullptr, nullptr);
    shared.SetName("shared");
    shared.AddParam("gain", new DataModel::Objects::CCaptureParam, nullptr, true);
    CoreUtilities::CMemMessageLog log;
    AppEngine::CSkinModel model(&timers, nullptr, nullptr, &log);
    const bool loaded = Audio::Plugin::LoadPluginSkinModel(path.c_str(), model, plugin.connections, log, nullptr,
                                                           nullptr, &shared, nullptr, nullptr);
    FUZZ_CHECK(loaded || log.GetMessageCount(Core::kMessageError) > 0,
               "a failed load of " + ZorvikFuzz::Shown(std::string(reinterpret_cast<const char*>(data), size)) +
                   " logs an error");
    return 0;
}
