#include "Zorvik/Audio/Plugin/CAudioPluginDefaultSettings.h"

#include "Zorvik/Audio/Plugin/IAudioPluginDataPath.h"
#include "Zorvik/Core/CAutoLock.h"
#include "Zorvik/DataModel/Objects/ResponseCurveFunctions.h"
#include "Zorvik/Serialization/CXmlDataObject.h"
#include "Zorvik/Serialization/IReadDataStream.h"
#include "Zorvik/Serialization/IWriteDataStream.h"
#include "Zorvik/Serialization/TVectorDeSerializer.h"
#include "Zorvik/Serialization/TVectorSerializer.h"
#include "Zorvik/System/FileFunctions.h"
#include "Zorvik/System/PathFunctions.h"

#include <algorithm>
#include <memory>

namespace Zorvik::Audio::Plugin {

using Core::CAutoLock;
using Core::CCharString;
using DataModel::Objects::CParamInfo;
using DataModel::Objects::IConstParamInfo;

namespace {

constexpr const char* SettingsListItem = "item";
constexpr int ControllersPerChannel = 128;
constexpr int MIDIChannels = 16;

// Gives each setting its channel and controller: with dealt, channels from 1 with controllers
// from the first number, moving to the next channel after controller 127 and back to channel
// 1 after 16; otherwise channel 0 and the setting's index.
void DealDefaultMappings(Containers::IVector<IMIDICCSetting>& settings,
                         const std::vector<std::unique_ptr<CParamInfo>>& infos, bool dealt, int firstNumber,
                         bool automation)
{
    const int count = std::min(settings.GetCount(), static_cast<int>(infos.size()));
    int channel = dealt ? 1 : 0;
    int number = dealt ? firstNumber : 0;
    for (int i = 0; i < count; ++i) {
        IMIDICCSetting* setting = settings.GetAt(i);
        if (setting == nullptr)
            continue;
        setting->SetChannel(channel);
        setting->SetNumber(number);
        setting->EnableMIDI(false);
        setting->EnableAutomation(automation);
        setting->SetMin(DataModel::Objects::ParamPositionToValue(*infos[i], 0.0));
        setting->SetMax(DataModel::Objects::ParamPositionToValue(*infos[i], 1.0));
        ++number;
        if (dealt && number == ControllersPerChannel) {
            number = 0;
            channel = channel == MIDIChannels ? 1 : channel + 1;
        }
    }
}

void CopyParamInfos(const Containers::IConstVector<IConstParamInfo>& source, std::vector<std::unique_ptr<CParamInfo>>& infos)
{
    infos.clear();
    for (int i = 0; i < source.GetCount(); ++i) {
        const IConstParamInfo* info = source.GetAt(i);
        infos.push_back(info != nullptr ? std::make_unique<CParamInfo>(*info) : std::make_unique<CParamInfo>());
    }
}

// A list of settings written or read as one object while its lock is held.
template <class V>
class CLockedSettingsList : public virtual Serialization::ISerializable {
public:
    CLockedSettingsList(Core::ILock& lock, V& settings) : m_lock(lock), m_settings(settings) {}

    bool SerializeTo(Serialization::IWriteDataStream& stream) const override
    {
        const CAutoLock guard(m_lock);
        return Serialization::TVectorSerializer<V>(m_settings, SettingsListItem).SerializeTo(stream);
    }

    bool DeSerializeFrom(const Serialization::IReadDataStream& stream) override
    {
        const CAutoLock guard(m_lock);
        return Serialization::TVectorDeSerializer<V>(m_settings, SettingsListItem).DeSerializeFrom(stream);
    }

private:
    Core::ILock& m_lock;
    V& m_settings;
};

template <class V>
CLockedSettingsList<V> LockedList(Core::ILock& lock, V& settings)
{
    return CLockedSettingsList<V>(lock, settings);
}

} // namespace

CAudioPluginDefaultSettings::CAudioPluginDefaultSettings(const IAudioPluginDataPath* dataPaths)
    : m_skinFile(dataPaths != nullptr ? dataPaths->GetDefaultSkinFilePath() : nullptr), m_dataPaths(dataPaths),
      m_dataFolder(dataPaths != nullptr ? dataPaths->GetDataFolder() : nullptr)
{
}

CAudioPluginDefaultSettings::~CAudioPluginDefaultSettings() = default;

void CAudioPluginDefaultSettings::Initialize(const Containers::IConstVector<IConstParamInfo>& inputs,
                                             const Containers::IConstVector<IConstParamInfo>& outputs)
{
    {
        const CAutoLock guard(m_inputCCLock);
        CopyParamInfos(inputs, m_inputInfos);
        m_inputCCSettings.GetVector().Resize(static_cast<int>(m_inputInfos.size()), true);
        ResetInputCCSettings(m_inputCCSettings);
    }
    const CAutoLock guard(m_outputCCLock);
    CopyParamInfos(outputs, m_outputInfos);
    m_outputCCSettings.GetVector().Resize(static_cast<int>(m_outputInfos.size()), true);
    ResetOutputCCSettings(m_outputCCSettings);
}

void CAudioPluginDefaultSettings::SetDefaultOutputRefreshRate(double rate)
{
    m_defaultOutputRefreshRate.store(rate);
}

void CAudioPluginDefaultSettings::Load()
{
    const char* path = m_dataPaths != nullptr ? m_dataPaths->GetGlobalSettingsFilePath() : nullptr;
    if (path == nullptr || path[0] == 0)
        return;
    {
        const CAutoLock guard(m_skinLock);
        m_skinFile = m_dataPaths->GetDefaultSkinFilePath();
    }
    {
        const CAutoLock guard(m_inputCCLock);
        ResetInputCCSettings(m_inputCCSettings);
    }
    {
        const CAutoLock guard(m_outputCCLock);
        ResetOutputCCSettings(m_outputCCSettings);
    }
    m_outputRefreshRate.store(m_defaultOutputRefreshRate.load());

    Serialization::CXmlDataObject document("GlobalSettings", 0);
    if (document.LoadFromFile(path))
        DeSerializeFrom(document);
}

bool CAudioPluginDefaultSettings::Save()
{
    const char* path = m_dataPaths != nullptr ? m_dataPaths->GetGlobalSettingsFilePath() : nullptr;
    if (path == nullptr || path[0] == 0)
        return false;
    const CCharString folder(System::GetFolderPath(path), true);
    if (!System::CreateFolders(folder.GetString()))
        return false;
    Serialization::CXmlDataObject document("GlobalSettings", 0);
    SerializeTo(document);
    return document.SaveToFile(path);
}

void CAudioPluginDefaultSettings::SetSkinFile(const char* path)
{
    const CAutoLock guard(m_skinLock);
    m_skinFile = path;
}

void CAudioPluginDefaultSettings::SetInputCCSettings(const Containers::IConstVector<IMIDICCSetting>& settings)
{
    const CAutoLock guard(m_inputCCLock);
    CopyMIDICCSettings(settings, m_inputCCSettings);
    m_inputCCChanged.Notify();
}

void CAudioPluginDefaultSettings::SetOutputCCSettings(const Containers::IConstVector<IMIDICCSetting>& settings)
{
    const CAutoLock guard(m_outputCCLock);
    CopyMIDICCSettings(settings, m_outputCCSettings);
    m_outputCCChanged.Notify();
}

void CAudioPluginDefaultSettings::SetOutputRefreshRate(double rate)
{
    if (m_outputRefreshRate.exchange(rate) == rate)
        return;
    m_refreshRateChanged.Notify();
}

void CAudioPluginDefaultSettings::SetProgramChangeChannel(int channel)
{
    m_programChangeChannel.store(channel);
}

void CAudioPluginDefaultSettings::GetSkinFile(char*& path) const
{
    const CAutoLock guard(m_skinLock);
    path = m_skinFile.Duplicate();
}

void CAudioPluginDefaultSettings::GetInputCCSettings(Containers::IVector<IMIDICCSetting>& settings) const
{
    const CAutoLock guard(m_inputCCLock);
    CopyMIDICCSettings(m_inputCCSettings, settings);
}

void CAudioPluginDefaultSettings::GetOutputCCSettings(Containers::IVector<IMIDICCSetting>& settings) const
{
    const CAutoLock guard(m_outputCCLock);
    CopyMIDICCSettings(m_outputCCSettings, settings);
}

double CAudioPluginDefaultSettings::GetOutputRefreshRate() const
{
    return m_outputRefreshRate.load();
}

int CAudioPluginDefaultSettings::GetProgramChangeChannel() const
{
    return m_programChangeChannel.load();
}

void CAudioPluginDefaultSettings::GetDefaultSkinFile(char*& path) const
{
    path = CCharString(m_dataPaths != nullptr ? m_dataPaths->GetDefaultSkinFilePath() : nullptr).Duplicate();
}

void CAudioPluginDefaultSettings::ResetInputCCSettings(Containers::IVector<IMIDICCSetting>& settings) const
{
    const bool dealt = std::min(settings.GetCount(), static_cast<int>(m_inputInfos.size())) >= ControllersPerChannel;
    DealDefaultMappings(settings, m_inputInfos, dealt, 0, true);
}

void CAudioPluginDefaultSettings::ResetOutputCCSettings(Containers::IVector<IMIDICCSetting>& settings) const
{
    DealDefaultMappings(settings, m_outputInfos, true, 1, false);
}

double CAudioPluginDefaultSettings::GetDefaultOutputRefreshRate() const
{
    return m_defaultOutputRefreshRate.load();
}

bool CAudioPluginDefaultSettings::SerializeTo(Serialization::IWriteDataStream& stream) const
{
    bool written = stream.WriteInt32("version", FileVersion);
    {
        const CAutoLock guard(m_skinLock);
        CCharString skin(m_skinFile);
        System::MakeRelativePath(skin, m_dataFolder.GetString());
        written = stream.WriteString("skinFile", skin.GetString()) && written;
    }
    auto& self = const_cast<CAudioPluginDefaultSettings&>(*this);
    written = stream.WriteObject("inputCCSettings", LockedList(m_inputCCLock, self.m_inputCCSettings.GetVector())) && written;
    written = stream.WriteObject("outputCCSettings", LockedList(m_outputCCLock, self.m_outputCCSettings.GetVector())) && written;
    written = stream.WriteDouble("outputRefreshRate", GetOutputRefreshRate()) && written;
    written = stream.WriteInt32("programChangeChannel", GetProgramChangeChannel()) && written;
    return written;
}

bool CAudioPluginDefaultSettings::DeSerializeFrom(const Serialization::IReadDataStream& stream)
{
    const bool incremental = stream.IsIncremental();
    int version = 0;
    bool read = stream.ReadInt32("version", &version);

    char* text = nullptr;
    if (stream.ReadString("skinFile", &text)) {
        CCharString skin(text, true);
        System::NormalizePath(skin);
        System::MakeAbsolutePath(skin, m_dataFolder.GetString());
        const CAutoLock guard(m_skinLock);
        m_skinFile = skin;
    } else {
        read = false;
    }

    auto inputs = LockedList(m_inputCCLock, m_inputCCSettings.GetVector());
    read = stream.ReadObject("inputCCSettings", inputs) && read;
    auto outputs = LockedList(m_outputCCLock, m_outputCCSettings.GetVector());
    read = stream.ReadObject("outputCCSettings", outputs) && read;

    if (version > 2 || incremental) {
        double rate = 0.0;
        if (stream.ReadDouble("outputRefreshRate", &rate))
            m_outputRefreshRate.store(rate);
        else
            read = false;
    } else {
        m_outputRefreshRate.store(m_defaultOutputRefreshRate.load());
    }
    if (version > 3 || incremental) {
        int channel = 0;
        if (stream.ReadInt32("programChangeChannel", &channel))
            m_programChangeChannel.store(channel);
        else
            read = false;
    } else {
        m_programChangeChannel.store(-1);
    }
    return read || incremental;
}

} // namespace Zorvik::Audio::Plugin
