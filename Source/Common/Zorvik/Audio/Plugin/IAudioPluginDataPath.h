#pragma once

namespace Zorvik::Audio::Plugin {

// Every folder and file a packaged plug-in reads or writes. Folder texts end with a
// separator; an empty text means the path is not available.
class IAudioPluginDataPath {
public:
    virtual const char* GetModelFilePath() const = 0;
    virtual const char* GetSharedModelFilePath() const = 0;
    virtual const char* GetGlobalModelFilePath() const = 0;
    virtual const char* GetManualFilePath() const = 0;
    virtual const char* GetAboutFilePath() const = 0;
    virtual const char* GetDefaultSkinFilePath() const = 0;
    // The one folder without a final separator.
    virtual const char* GetDataFolder() const = 0;
    virtual const char* GetFactoryPresetsFolder() const = 0;
    virtual const char* GetFactorySkinsFolder() const = 0;
    virtual const char* GetLegalFolder() const = 0;
    virtual const char* GetGlobalSettingsFilePath() const = 0;
    virtual const char* GetGlobalSettingsFolder() const = 0;
    virtual const char* GetUserFolder() const = 0;
    virtual const char* GetUserPresetsFolder() const = 0;
    virtual const char* GetUserSkinsFolder() const = 0;
    // Manufacturer, name and component name joined by "_".
    virtual const char* GetUniqueName() const = 0;
    virtual ~IAudioPluginDataPath() = default;
};

} // namespace Zorvik::Audio::Plugin
