#pragma once

#include "Zorvik/Audio/Plugin/IAudioPluginDataPath.h"
#include "Zorvik/Core/CCharString.h"

namespace Zorvik::Audio::Plugin {

// The stored texts of the data paths, all empty until a derived class fills them.
class CAudioPluginFilePathsBase : public virtual IAudioPluginDataPath {
public:
    const char* GetModelFilePath() const override { return m_modelFile.GetString(); }
    const char* GetSharedModelFilePath() const override { return m_sharedModelFile.GetString(); }
    const char* GetGlobalModelFilePath() const override { return m_globalModelFile.GetString(); }
    const char* GetManualFilePath() const override { return m_manualFile.GetString(); }
    const char* GetAboutFilePath() const override { return m_aboutFile.GetString(); }
    const char* GetDefaultSkinFilePath() const override { return m_defaultSkinFile.GetString(); }
    const char* GetDataFolder() const override { return m_dataFolder.GetString(); }
    const char* GetFactoryPresetsFolder() const override { return m_factoryPresetsFolder.GetString(); }
    const char* GetFactorySkinsFolder() const override { return m_factorySkinsFolder.GetString(); }
    const char* GetLegalFolder() const override { return m_legalFolder.GetString(); }
    const char* GetGlobalSettingsFilePath() const override { return m_globalSettingsFile.GetString(); }
    const char* GetGlobalSettingsFolder() const override { return m_globalSettingsFolder.GetString(); }
    const char* GetUserFolder() const override { return m_userFolder.GetString(); }
    const char* GetUserPresetsFolder() const override { return m_userPresetsFolder.GetString(); }
    const char* GetUserSkinsFolder() const override { return m_userSkinsFolder.GetString(); }
    const char* GetUniqueName() const override { return m_uniqueName.GetString(); }

protected:
    Core::CCharString m_modelFile;
    Core::CCharString m_sharedModelFile;
    Core::CCharString m_globalModelFile;
    Core::CCharString m_manualFile;
    Core::CCharString m_aboutFile;
    Core::CCharString m_defaultSkinFile;
    Core::CCharString m_dataFolder;
    Core::CCharString m_factoryPresetsFolder;
    Core::CCharString m_factorySkinsFolder;
    Core::CCharString m_legalFolder;
    Core::CCharString m_globalSettingsFile;
    Core::CCharString m_globalSettingsFolder;
    Core::CCharString m_userFolder;
    Core::CCharString m_userPresetsFolder;
    Core::CCharString m_userSkinsFolder;
    Core::CCharString m_uniqueName;
};

} // namespace Zorvik::Audio::Plugin
