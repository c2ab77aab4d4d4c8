#pragma once

#include "Zorvik/Containers/IVector.h"
#include "Zorvik/Serialization/ISerializable.h"

namespace Zorvik::System {
class IFileLoader;
class IFileSaver;
} // namespace Zorvik::System

namespace Zorvik::Audio::DSP {
class IConstFilterProductInfo;
}

namespace Zorvik::Audio::Plugin {

class IAudioProcessor;
class IPluginEditor;
class IPreset;

// One loaded plug-in of another maker. What its getters return belongs to it and lives as long
// as it; destroying it closes its editor first, then the plug-in and its module. Its state
// (identity, bypass, program, state chunk) goes through SerializeTo and DeSerializeFrom.
class IAudioPlugin : public virtual Serialization::ISerializable {
public:
    static constexpr char InterfaceGUID[] = "{E900AD5C-B0A3-480f-A963-328411029EE6}";

    virtual const DSP::IConstFilterProductInfo& GetProductInfo() const = 0;
    virtual IAudioProcessor& GetAudioProcessor() = 0;
    // Null when the plug-in has no editor.
    virtual IPluginEditor* GetEditor() = 0;
    // The built-in programs in program order; loading one makes it the current program.
    virtual Containers::IVector<IPreset>& GetPresets() = 0;
    // Null when the plug-in reads no preset files.
    virtual System::IFileLoader* GetPresetLoader() = 0;
    // Null when the plug-in writes no preset files.
    virtual System::IFileSaver* GetPresetSaver() = 0;
    // Why the last state written lacked the plug-in's own data, for the user; null when it held
    // it. Told once: null again until another state goes without it.
    virtual const char* TakeStateRefusal() { return nullptr; }
    // Why the last state given to DeSerializeFrom reached the plug-in only in part (it answered
    // false), for the user; null when the plug-in tells no reason of its own.
    virtual const char* GetPartialStateReason() const { return nullptr; }
    ~IAudioPlugin() override = default;
};

} // namespace Zorvik::Audio::Plugin
