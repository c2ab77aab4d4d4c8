#pragma once

#include "Audio/FilterTestSupport.h"
#include "System/TestTimerProvider.h"
#include "TempFolder.h"
#include "Zorvik/Audio/Plugin/CAudioPluginDefaultSettings.h"
#include "Zorvik/Audio/Plugin/CAudioPluginFilePathsBase.h"
#include "Zorvik/Audio/Plugin/CAudioPluginInternalsBase.h"
#include "Zorvik/Audio/Plugin/IStaticSettings.h"
#include "Zorvik/CoreUtilities/TDynamicCollection.h"
#include "Zorvik/DataModel/Objects/CMTCaptureParam.h"
#include "Zorvik/Serialization/IReadDataStream.h"
#include "Zorvik/Serialization/IWriteDataStream.h"

#include <filesystem>
#include <memory>
#include <string>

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
    Zorvik::Serialization::ISerializable* GetDSPState() override { return keepsState ? &state : nullptr; }

    int updates = 0;
    double lastParams[2] = {0.0, 0.0};
    bool keepsState = false;
    CLearnedState state;

protected:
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

// One instance around a recording filter, its timers driven by hand, connected to host
// parameters that stand for the host wrapper's adapters.
struct CInternalsFixture {
    explicit CInternalsFixture(const Zorvik::Tests::TempFolder& folder, CAudioPluginOptions options = {},
                               bool connect = true, bool keepsState = false)
        : settings(folder)
    {
        filter = new CInternalsTestFilter;
        filter->keepsState = keepsState;
        CAudioPluginDefinition definition;
        definition.filter = filter;
        definition.options = options;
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
    HostParamCaptures hostOutputs;
    CCountingCommand hostOutputCommand;
    std::unique_ptr<CAudioPluginInternalsBase> internals;
};

} // namespace ZorvikTest
