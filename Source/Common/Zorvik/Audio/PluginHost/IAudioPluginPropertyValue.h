#pragma once

#include "Zorvik/Audio/DSP/IAudioInit.h"
#include "Zorvik/Audio/Plugin/IMetadataConnect.h"
#include "Zorvik/Audio/Plugin/IPreferencesConnect.h"
#include "Zorvik/Core/IRefCountItem.h"
#include "Zorvik/DataModel/Objects/IDynamicPropertyValue.h"

namespace Zorvik::Audio::DSP {
class CProcessorIOMap;
}

namespace Zorvik::Audio::Plugin {
class IAudioPlugin;
}

namespace Zorvik::Audio::PluginHost {

// The value of a plug-in slot: a custom property value that holds the loaded plug-in, shared
// between the audio side and the user interface through a thread-safe reference count.
class IAudioPluginPropertyValue : public virtual Runtime::IDynamicObject,
                                  public virtual Serialization::ISerialize,
                                  public virtual Serialization::IDeSerialize,
                                  public virtual Serialization::ISerializable,
                                  public virtual Serialization::ITypeSerializable,
                                  public virtual DataModel::Objects::IDynamicPropertyValue,
                                  public virtual DSP::IAudioInit,
                                  public virtual Plugin::IPreferencesConnect,
                                  public virtual Plugin::IMetadataConnect {
public:
    static constexpr char InterfaceGUID[] = "{1CB9A905-C305-400d-8779-1D74B17255AB}";

    using PluginRef = Core::IRefCountItem<Plugin::IAudioPlugin*>;

    // The loaded plug-in's product name; else the stored name; else the stored path's file
    // name without its extension.
    virtual const char* GetPluginName() const = 0;
    // Null when no plug-in is loaded. Whoever keeps the plug-in beyond the current call takes
    // a reference; the plug-in goes with the last one.
    virtual PluginRef* GetPlugin() = 0;
    virtual const DSP::CProcessorIOMap& GetIOMap() const = 0;
    // A map that differs from the current one is copied and the plug-in is set up again.
    virtual void SetIOMap(const DSP::CProcessorIOMap& map) = 0;
    ~IAudioPluginPropertyValue() override = default;
};

} // namespace Zorvik::Audio::PluginHost
