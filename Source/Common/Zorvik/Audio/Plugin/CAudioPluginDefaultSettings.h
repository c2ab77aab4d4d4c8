#pragma once

#include "Zorvik/Audio/Plugin/CMIDICCSetting.h"
#include "Zorvik/Audio/Plugin/IAudioPluginDefaultSettings.h"
#include "Zorvik/Core/CCharString.h"
#include "Zorvik/CoreUtilities/TDynamicCollection.h"
#include "Zorvik/DataModel/Objects/CParamInfo.h"
#include "Zorvik/Serialization/ISerializable.h"
#include "Zorvik/System/CCriticalSection.h"
#include "Zorvik/System/CMTEventProvider.h"

#include <atomic>
#include <memory>
#include <vector>

namespace Zorvik::Audio::Plugin {

class IAudioPluginDataPath;

// The global settings of the process, kept in "global.pref" (root "GlobalSettings", plain
// values as attributes): "version" 4, "skinFile" (relative to the data folder when inside
// it), the lists "inputCCSettings" and "outputCCSettings" (one MIDI CC setting record per
// item), "outputRefreshRate" (read from version 3) and "programChangeChannel" (read from
// version 4). The skin file and each list have their own lock; the editor's thread writes
// them while instances being built read them. The rate and the channel are atomic values.
class CAudioPluginDefaultSettings : public virtual IAudioPluginDefaultSettings,
                                    public virtual Serialization::ISerializable {
public:
    static constexpr int FileVersion = 4;

    // The data paths are not owned; they give the default skin, the data folder and the
    // settings file.
    explicit CAudioPluginDefaultSettings(const IAudioPluginDataPath* dataPaths);
    CAudioPluginDefaultSettings(const CAudioPluginDefaultSettings&) = delete;
    CAudioPluginDefaultSettings& operator=(const CAudioPluginDefaultSettings&) = delete;
    ~CAudioPluginDefaultSettings() override;

    // Copies the parameter descriptions and sizes the two lists to them, with their default
    // mappings.
    void Initialize(const Containers::IConstVector<DataModel::Objects::IConstParamInfo>& inputs,
                    const Containers::IConstVector<DataModel::Objects::IConstParamInfo>& outputs);
    // The rate a load starts from, and the rate of files older than version 3; no event.
    virtual void SetDefaultOutputRefreshRate(double rate);

    void Load() override;
    bool Save() override;
    void SetSkinFile(const char* path) override;
    void SetInputCCSettings(const Containers::IConstVector<IMIDICCSetting>& settings) override;
    void SetOutputCCSettings(const Containers::IConstVector<IMIDICCSetting>& settings) override;
    void SetOutputRefreshRate(double rate) override;
    void SetProgramChangeChannel(int channel) override;
    void GetSkinFile(char*& path) const override;
    void GetInputCCSettings(Containers::IVector<IMIDICCSetting>& settings) const override;
    void GetOutputCCSettings(Containers::IVector<IMIDICCSetting>& settings) const override;
    double GetOutputRefreshRate() const override;
    int GetProgramChangeChannel() const override;
    void GetDefaultSkinFile(char*& path) const override;
    // Inputs: with fewer than 128 parameters channel 0 and controller i; else channels 1 to
    // 16 are dealt with controllers 0 to 127 in turn. Automation on.
    void ResetInputCCSettings(Containers::IVector<IMIDICCSetting>& settings) const override;
    // Outputs: always dealt from channel 1, controller 1. Automation off.
    void ResetOutputCCSettings(Containers::IVector<IMIDICCSetting>& settings) const override;
    double GetDefaultOutputRefreshRate() const override;
    Core::IEventProvider* GetInputCCSettingsChangedEvent() override { return &m_inputCCChanged; }
    Core::IEventProvider* GetOutputCCSettingsChangedEvent() override { return &m_outputCCChanged; }
    Core::IEventProvider* GetOutputRefreshRateChangedEvent() override { return &m_refreshRateChanged; }

    bool SerializeTo(Serialization::IWriteDataStream& stream) const override;
    // Items beyond the lists' sizes are ignored; settings without an item keep their values.
    bool DeSerializeFrom(const Serialization::IReadDataStream& stream) override;

private:
    using InputSettings = CoreUtilities::TDynamicCollection<CInputMIDICCSetting, IMIDICCSetting>;
    using OutputSettings = CoreUtilities::TDynamicCollection<CMIDICCSetting, IMIDICCSetting>;
    using ParamInfos = std::vector<std::unique_ptr<DataModel::Objects::CParamInfo>>;

    InputSettings m_inputCCSettings;
    OutputSettings m_outputCCSettings;
    Core::CCharString m_skinFile;
    const IAudioPluginDataPath* m_dataPaths;
    std::atomic<int> m_programChangeChannel = -1;
    System::CMTEventProvider m_inputCCChanged;
    System::CMTEventProvider m_outputCCChanged;
    System::CMTEventProvider m_refreshRateChanged;
    ParamInfos m_inputInfos;
    ParamInfos m_outputInfos;
    mutable System::CCriticalSection m_inputCCLock;
    mutable System::CCriticalSection m_outputCCLock;
    mutable System::CCriticalSection m_skinLock;
    Core::CCharString m_dataFolder;
    std::atomic<double> m_outputRefreshRate = 50.0;
    std::atomic<double> m_defaultOutputRefreshRate = 50.0;
};

} // namespace Zorvik::Audio::Plugin
