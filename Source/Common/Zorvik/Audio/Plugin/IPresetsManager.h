#pragma once

#include "Zorvik/Containers/IConstVector.h"
#include "Zorvik/Core/IEventProvider.h"

namespace Zorvik::Containers {
template <class T>
class IFolder;
}

namespace Zorvik::Audio::Plugin {

class IPreset;

// The plug-in's factory and user presets, the current preset and the program name. Global
// preset indices run over the factory presets, then the user presets; -1 is none.
class IPresetsManager {
public:
    virtual const Containers::IConstVector<IPreset>& GetFactoryPresets() const = 0;
    virtual const Containers::IFolder<int>& GetFactoryPresetsTree() const = 0;
    virtual const Containers::IConstVector<IPreset>& GetUserPresets() const = 0;
    virtual const Containers::IFolder<int>& GetUserPresetsTree() const = 0;
    virtual void RescanUserPresets() = 0;
    virtual const char* GetProgramName() const = 0;
    virtual const char* GetCurrentPresetFilePath() const = 0;
    virtual int GetCurrentPresetIndex() const = 0;
    virtual void LoadPreviousPreset() = 0;
    virtual void LoadNextPreset() = 0;
    virtual Core::IEventProvider* GetPresetChangedEvent() = 0;
    // A null context stands for "Preset".
    virtual bool SavePreset(const char* path, const char* context) = 0;
    virtual bool LoadPreset(const char* path, const char* context) = 0;
    virtual bool SaveDefaultPreset() = 0;
    virtual bool LoadDefaultPreset() = 0;
    virtual void DeleteDefaultPreset() = 0;
    virtual ~IPresetsManager() = default;
};

} // namespace Zorvik::Audio::Plugin
