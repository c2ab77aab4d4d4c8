#pragma once

#include "Audio/DSP/StreamTestSupport.h"
#include "Audio/FilterTestSupport.h"
#include "System/TestTimerProvider.h"
#include "TempFolder.h"
#include "Zorvik/Audio/DSP/FilterExtensions.h"
#include "Zorvik/Audio/Plugin/CAudioPluginDefaultSettings.h"
#include "Zorvik/Audio/Plugin/CAudioPluginFilePathsBase.h"
#include "Zorvik/Audio/Plugin/CAudioPluginInternalsBase.h"
#include "Zorvik/Audio/Plugin/IStaticSettings.h"
#include "Zorvik/Core/CDirty.h"
#include "Zorvik/CoreUtilities/TDynamicCollection.h"
#include "Zorvik/DataModel/Objects/CMTCaptureParam.h"
#include "Zorvik/Serialization/IReadDataStream.h"
#include "Zorvik/Serialization/IWriteDataStream.h"

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace ZorvikTest {

using namespace Zorvik::Audio::Plugin;

// Presets folders and the settings file in a temporary folder.
class CInternalsTestPaths : public CAudioPluginFilePathsBase {
public:
    explicit CInternalsTestPaths(const Zorvik::Tests::TempFolder& folder)
    {
        std::filesystem::create_directories(folder.PathOf("factory"));
        std::filesystem::create_directories(folder.PathOf("user"));
        m_dataFolder = folder.PathOf("data").c_str();
        m_factoryPresetsFolder = (folder.PathOf("factory") + "/").c_str();
        m_userPresetsFolder = (folder.PathOf("user") + "/").c_str();
        m_globalSettingsFile = folder.PathOf("global.pref").c_str();
        m_globalSettingsFolder = (folder.PathOf("settings") + "/").c_str();
        m_modelFile = folder.PathOf("Model/model.model").c_str();
        m_sharedModelFile = folder.PathOf("Model/shared.model").c_str();
        m_globalModelFile = folder.PathOf("Model/global.model").c_str();
    }
};

// The process-wide settings of a test: its own, so that tests do not share them.
class CInternalsTestSettings : public IStaticSettings {
public:
    explicit CInternalsTestSettings(const Zorvik::Tests::TempFolder& folder) : m_paths(folder), m_settings(&m_paths) {}
    void Initialize(const Zorvik::Containers::IConstVector<Zorvik::DataModel::Objects::IConstParamInfo>& inputs,
                    const Zorvik::Containers::IConstVector<Zorvik::DataModel::Objects::IConstParamInfo>& outputs) override
    {
        if (!m_initialized)
            m_settings.Initialize(inputs, outputs);
        m_initialized = true;
    }
    CAudioPluginDefaultSettings* GetDefaultSettings() override { return &m_settings; }
    const IAudioPluginDataPath* GetDataPaths() const override { return &m_paths; }

private:
    CInternalsTestPaths m_paths;
    CAudioPluginDefaultSettings m_settings;
    bool m_initialized = false;
};

// The recording filter without the recording: its parameter hook allocates nothing, so the
// block road can be shown to allocate nothing either.
class CInternalsTestFilter : public CRecordingFilter {
public:
    CInternalsTestFilter() : CRecordingFilter(2, 2)
    {
        m_outputParams.GetVector().Resize(1, true);
        m_outputParams.GetVector()[0].Assign(Zorvik::DataModel::Objects::CParamInfo(2, 0, 10, 0, "Level"));
    }

    // The output parameter's value, set by the test.
    struct COutputLevel : public virtual Zorvik::Containers::IConstValueVector<double> {
        int GetCount() const override { return 1; }
        double GetValueAt(int) const override { return level; }
        double level = 0.0;
    } outputLevel;
    const Zorvik::Containers::IConstValueVector<double>& GetOutputParamValues() const override { return outputLevel; }
    // A learned number the filter keeps of its own, offered only when keepsState is set.
    struct CLearnedState : public virtual Zorvik::Serialization::ISerializable {
        bool SerializeTo(Zorvik::Serialization::IWriteDataStream& stream) const override
        {
            return stream.WriteInt32("learned", learned);
        }
        bool DeSerializeFrom(const Zorvik::Serialization::IReadDataStream& stream) override
        {
            ++reads;
            return stream.ReadInt32("learned", &learned);
        }
        int learned = 0;
        int reads = 0;
    };
    Zorvik::Serialization::ISerializable* GetDSPState() override
    {
        if (!keepsState)
            return nullptr;
        return &state;
    }
    // One output text ("Status") and one output curve; the test sets their values and change
    // markers as the filter's own output step would.
    void AddOutputObjects()
    {
        m_outputStrings.GetVector().Resize(1, true);
        m_outputStrings.GetVector()[0].Assign(Zorvik::DataModel::Objects::CStringInfo("Status", nullptr, "idle"));
        m_outputCurves.GetVector().Resize(1, true);
        outputs = 1;
    }
    struct COutputText : public virtual Zorvik::Containers::IConstValueVector<const char*> {
        explicit COutputText(const int& count) : count(count) {}
        int GetCount() const override { return count; }
        const char* GetValueAt(int) const override { return text.c_str(); }
        const int& count;
        std::string text = "idle";
    } status{outputs};
    struct COutputCurve : public virtual Zorvik::Containers::IConstValueVector<const Zorvik::Math::IFunction*> {
        explicit COutputCurve(const int& count) : count(count) {}
        int GetCount() const override { return count; }
        const Zorvik::Math::IFunction* GetValueAt(int) const override { return &curve; }
        const int& count;
        Zorvik::Math::CConstantFunction curve;
    } curve{outputs};
    struct COutputMarkers : public virtual ChangeFlags {
        explicit COutputMarkers(const int& count) : count(count) {}
        int GetCount() const override { return count; }
        const Zorvik::Core::IDirty* GetAt(int) const override { return &marker; }
        Zorvik::Core::IDirty* GetAt(int) override { return &marker; }
        const int& count;
        Zorvik::Core::CDirty marker;
    } statusChanged{outputs}, curveChanged{outputs};
    const Zorvik::Containers::IConstValueVector<const char*>& GetOutputStringValues() const override { return status; }
    ChangeFlags& GetOutputStringChanges() override { return statusChanged; }
    const Zorvik::Containers::IConstValueVector<const Zorvik::Math::IFunction*>& GetOutputCurveValues() const override
    {
        return curve;
    }
    ChangeFlags& GetOutputCurveChanges() override { return curveChanged; }

    void SetCustomPropertyInfo(const Zorvik::DataModel::Objects::IConstCustomPropertyInfo& info)
    {
        m_inputCustomProperties.GetVector()[0].CopyFrom(info);
    }

    // The editor's openings (1) and closings (0) the filter was told of, in order.
    std::vector<std::intptr_t> editorOpenCalls;
    int outputs = 0;
    int updates = 0;
    double lastParams[2] = {0.0, 0.0};
    bool keepsState = false;
    CLearnedState state;

protected:
    std::intptr_t OnExtensionCall(std::intptr_t call, std::intptr_t value, std::intptr_t) override
    {
        if (call != Zorvik::Audio::DSP::kExtensionEditorOpen)
            return 0;
        editorOpenCalls.push_back(value);
        return 1;
    }
    void OnInputParamsChanged(const Zorvik::Containers::IConstValueVector<double>& values) override
    {
        ++updates;
        for (int i = 0; i < 2 && i < values.GetCount(); ++i)
            lastParams[i] = values.GetValueAt(i);
        gain = values.GetValueAt(0);
    }
};

using HostParamCaptures =
    Zorvik::CoreUtilities::TDynamicCollection<Zorvik::DataModel::Objects::CMTCaptureParam,
                                              Zorvik::DataModel::TICaptureObject<double, Zorvik::DataModel::Objects::IConstParamInfo>,
                                              HostParams, Zorvik::Core::TNCDynamicVector<Zorvik::DataModel::Objects::CMTCaptureParam>>;
using ConstHostParamCaptures =
    Zorvik::CoreUtilities::TDynamicCollection<Zorvik::DataModel::Objects::CMTCaptureParam,
                                              Zorvik::DataModel::TIConstCaptureObject<double, Zorvik::DataModel::Objects::IConstParamInfo>,
                                              ConstHostParams, Zorvik::Core::TNCDynamicVector<Zorvik::DataModel::Objects::CMTCaptureParam>>;

// One instance around a recording filter, its timers driven by hand, connected to host
// parameters that stand for the host wrapper's adapters.
struct CInternalsFixture {
    explicit CInternalsFixture(const Zorvik::Tests::TempFolder& folder, CAudioPluginOptions options = {},
                               bool connect = true, bool keepsState = false, IPluginModelFactory* modelFactory = nullptr,
                               const std::function<void(CInternalsTestFilter&)>& prepare = nullptr)
        : settings(folder)
    {
        filter = new CInternalsTestFilter;
        filter->keepsState = keepsState;
        if (prepare)
            prepare(*filter);
        CAudioPluginDefinition definition;
        definition.filter = filter;
        definition.options = options;
        definition.modelFactory = modelFactory;
        internals = std::make_unique<CAudioPluginInternalsBase>(definition, &settings, &timers);
        const auto& infos = internals->GetInputParams();
        hostInputs = std::make_unique<HostParamCaptures>(infos.GetCount());
        for (int i = 0; i < infos.GetCount(); ++i) {
            auto& param = hostInputs->GetVector()[i];
            param.GetWritableInfo().CopyFrom(*infos.GetAt(i));
            param.SetValue(infos.GetAt(i)->GetDefaultValue());
        }
        if (connect)
            internals->Connect(hostInputs.get(), &hostOutputs, nullptr, &hostOutputCommand);
    }
    ~CInternalsFixture() { internals.reset(); }

    Zorvik::DataModel::Objects::CMTCaptureParam& Param(int index) { return hostInputs->GetVector()[index]; }
    std::string Text(const char* text) const { return text != nullptr ? text : "<null>"; }

    struct CCountingCommand : public Zorvik::Core::ICommand {
        bool Execute() override
        {
            ++runs;
            return true;
        }
        int runs = 0;
    };

    CInternalsTestSettings settings;
    CRecordingTimers timers;
    CInternalsTestFilter* filter = nullptr;
    std::unique_ptr<HostParamCaptures> hostInputs;
    ConstHostParamCaptures hostOutputs;
    CCountingCommand hostOutputCommand;
    std::unique_ptr<CAudioPluginInternalsBase> internals;
};

// Runs one block the way the host wrapper does.
inline void RunInternalsBlock(CAudioPluginInternalsBase& internals, CTestChannels& in, CTestChannels& out, int n)
{
    internals.AdvanceMIDIEditTimers(n);
    internals.BeginProcessing();
    Zorvik::Audio::DSP::FilterProcessData data;
    data.inputs = &in.Streams();
    data.outputs = &out.Streams();
    data.samplesCount = n;
    data.variations = internals.CollectInputChanges(n);
    internals.LockDSPState();
    internals.GetBypassManager().Process(data);
    internals.UnlockDSPState();
    internals.AdvanceOutputClock(n);
    if (data.variations != nullptr)
        internals.CommitInputChanges();
    internals.RunBlockOutputDataStep();
    internals.EndProcessing();
}

inline Zorvik::Audio::DSP::FilterSetupData InternalsSetup(int maxBlockSize)
{
    Zorvik::Audio::DSP::FilterSetupData setup;
    setup.applyDefaults = false;
    setup.maxBlockSize = maxBlockSize;
    setup.variationsCount = 1;
    return setup;
}

} // namespace ZorvikTest
