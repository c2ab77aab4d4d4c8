#pragma once

#include "Zorvik/Containers/IConstVector.h"
#include "Zorvik/Containers/IVector.h"
#include "Zorvik/Core/IEventProvider.h"

namespace Zorvik::Audio::Plugin {

class IMIDICCSetting;

// The per-user defaults that every instance of the plug-in in a process shares: the editor's
// skin file, the MIDI and automation mapping of every input and output parameter, the output
// refresh rate (outputs per second) and the program change channel (-1 off, 0 any channel,
// 1 to 16 that channel). Texts given out are new arrays the caller frees with delete[];
// settings are copied field by field, up to the shorter count.
class IAudioPluginDefaultSettings {
public:
    // Reads the settings file over the defaults; a file that cannot be read leaves them.
    virtual void Load() = 0;
    // Replaces the settings file as a whole; false when it could not be written.
    virtual bool Save() = 0;
    virtual void SetSkinFile(const char* path) = 0;
    virtual void SetInputCCSettings(const Containers::IConstVector<IMIDICCSetting>& settings) = 0;
    virtual void SetOutputCCSettings(const Containers::IConstVector<IMIDICCSetting>& settings) = 0;
    virtual void SetOutputRefreshRate(double rate) = 0;
    virtual void SetProgramChangeChannel(int channel) = 0;
    virtual void GetSkinFile(char*& path) const = 0;
    virtual void GetInputCCSettings(Containers::IVector<IMIDICCSetting>& settings) const = 0;
    virtual void GetOutputCCSettings(Containers::IVector<IMIDICCSetting>& settings) const = 0;
    virtual double GetOutputRefreshRate() const = 0;
    virtual int GetProgramChangeChannel() const = 0;
    virtual void GetDefaultSkinFile(char*& path) const = 0;
    // Writes the default mappings into the given settings.
    virtual void ResetInputCCSettings(Containers::IVector<IMIDICCSetting>& settings) const = 0;
    virtual void ResetOutputCCSettings(Containers::IVector<IMIDICCSetting>& settings) const = 0;
    virtual double GetDefaultOutputRefreshRate() const = 0;
    virtual Core::IEventProvider* GetInputCCSettingsChangedEvent() = 0;
    virtual Core::IEventProvider* GetOutputCCSettingsChangedEvent() = 0;
    virtual Core::IEventProvider* GetOutputRefreshRateChangedEvent() = 0;
    virtual ~IAudioPluginDefaultSettings() = default;
};

} // namespace Zorvik::Audio::Plugin
