// The slot record of a VST 2 plug-in slot, and the module paths it stores.
#include "Zorvik/Audio/VSTHost/CVSTPluginPropertyValue.h"

#include "Zorvik/Audio/Plugin/IAudioPlugin.h"
#include "Zorvik/Audio/PluginHost/DefaultPluginFolders.h"
#include "Zorvik/Core/CCharString.h"
#include "Zorvik/Serialization/IReadDataStream.h"
#include "Zorvik/Serialization/IWriteDataStream.h"
#include "Zorvik/System/FileFunctions.h"
#include "Zorvik/System/PathFunctions.h"

#include <memory>
#include <string>

namespace Zorvik::Audio::VSTHost {

namespace {

std::string TakeText(char* text)
{
    const std::unique_ptr<char[]> owned(text);
    return text != nullptr ? std::string(text) : std::string();
}

// The path without the extension of its file name (a folder's full stop stays).
std::string WithoutExtension(const std::string& path)
{
    const std::size_t dot = path.rfind('.');
    const std::size_t slash = path.rfind('/');
    return dot != std::string::npos && (slash == std::string::npos || dot > slash) ? path.substr(0, dot) : path;
}

} // namespace

std::string CVSTPluginPropertyValue::MakeStoredPath() const
{
    Core::CCharString path(m_path.c_str());
    System::MakePathRelativeToRoots(GetPluginFolders(), path);
    System::ConvertToForwardSlashes(path);
    return WithoutExtension(path.GetString());
}

std::string CVSTPluginPropertyValue::ResolveStoredPath(const char* stored) const
{
    Core::CCharString path((std::string(stored) + "." + PluginHost::GetVSTPluginExtension()).c_str());
    System::NormalizePath(path);
    System::MakePathAbsoluteFromRoots(GetPluginFolders(), path, true, 0);
    return path.GetString();
}

bool CVSTPluginPropertyValue::SerializeTo(Serialization::IWriteDataStream& stream) const
{
    stream.WriteObject("ioMap", GetIOMap());
    stream.WriteString("type", "vst");
    stream.WriteString("path", MakeStoredPath().c_str());
    stream.WriteInt32("pluginID", m_pluginID);
    auto* self = const_cast<CVSTPluginPropertyValue*>(this);
    PluginRef* plugin = self->GetPlugin();
    const bool hasState = plugin != nullptr || m_savedState != nullptr;
    stream.WriteBool("savedState", hasState);
    const std::string key = "plugin" + std::to_string(m_pluginID);
    if (plugin != nullptr)
        stream.WriteObject(key.c_str(), *plugin->GetItem());
    else if (m_savedState != nullptr)
        stream.WriteObject(key.c_str(), *m_savedState);
    stream.WriteString("pluginName", GetPluginName());
    return true;
}

bool CVSTPluginPropertyValue::ReadState(const Serialization::IReadDataStream& stream)
{
    PluginRef* plugin = GetPlugin();
    Serialization::IDeSerialize* target = plugin != nullptr ? static_cast<Serialization::IDeSerialize*>(plugin->GetItem())
                                                            : m_savedState.get();
    if (target == nullptr)
        return true;
    const std::string key = "plugin" + std::to_string(m_pluginID);
    return stream.ReadObject(key.c_str(), *target) || stream.ReadObject("plugin", *target);
}

bool CVSTPluginPropertyValue::DeSerializeFrom(const Serialization::IReadDataStream& stream)
{
    const bool incremental = stream.IsIncremental();
    DSP::CProcessorIOMap map = GetIOMap();
    if (!stream.ReadObject("ioMap", map) && !incremental)
        map = DSP::CProcessorIOMap();
    bool mapChanged = map != GetIOMap();
    if (mapChanged)
        GetWritableIOMap() = map;
    char* type = nullptr;
    if (stream.ReadString("type", &type))
        TakeText(type);

    char* storedPath = nullptr;
    const bool pathRead = stream.ReadString("path", &storedPath);
    const std::string stored = TakeText(storedPath);
    int pluginID = incremental ? m_pluginID : 0;
    const bool idRead = stream.ReadInt32("pluginID", &pluginID);
    if (pathRead || idRead) {
        std::string path = pathRead ? ResolveStoredPath(stored.c_str()) : m_path;
        if (path != m_path || pluginID != m_pluginID) {
            Core::CCharString found(path.c_str());
            if (!System::FileExists(path.c_str()) && System::FindFileInRoots(GetPluginFolders(), found) >= 0)
                path = found.GetString();
            LoadPlugin(path.c_str(), pluginID);
            mapChanged = false;
        }
    }
    // A new map sets the plug-in up anew.
    if (GetPlugin() != nullptr && mapChanged && GetRequestedSetup().sampleRate > 0.0) {
        const std::string path = m_path;
        Attach(nullptr, path.c_str(), m_pluginID);
        LoadPlugin(path.c_str(), m_pluginID);
    }

    bool hasState = incremental;
    const bool stateFlagRead = stream.ReadBool("savedState", &hasState);
    const bool stateRead = !hasState || ReadState(stream);

    char* name = nullptr;
    if (stream.ReadString("pluginName", &name))
        m_name = TakeText(name);
    else if (!incremental)
        m_name.clear();
    return (pathRead && stateFlagRead && stateRead) || incremental;
}

} // namespace Zorvik::Audio::VSTHost
