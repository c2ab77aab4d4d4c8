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

// A text of the record, owned; null when the record has none.
std::unique_ptr<char[]> ReadText(const Serialization::IReadDataStream& stream, const char* name, bool* read)
{
    char* text = nullptr;
    *read = stream.ReadString(name, &text);
    return std::unique_ptr<char[]>(text);
}

// The path without the extension of its file name (a folder's full stop stays).
std::string WithoutExtension(const std::string& path)
{
    const std::size_t dot = path.rfind('.');
    const std::size_t slash = path.rfind('/');
    return dot != std::string::npos && (slash == std::string::npos || dot > slash) ? path.substr(0, dot) : path;
}

std::string MakeStateKey(int pluginID)
{
    return "plugin" + std::to_string(pluginID);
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
    // A plug-in that could not give its whole state leaves the record without it: the record
    // says so, and the plug-in keeps why for the slot to tell.
    const bool stateWritten = WriteState(stream, MakeStateKey(m_pluginID).c_str());
    stream.WriteString("pluginName", GetPluginName());
    return stateWritten;
}

bool CVSTPluginPropertyValue::NamesHeldModule(const char* stored)
{
    UpdatePluginFolders();
    return GetPlugin() != nullptr && m_foundGeneration == m_foldersGeneration && m_foundPath == m_path
           && m_foundFrom == stored;
}

void CVSTPluginPropertyValue::ReadIOMap(const Serialization::IReadDataStream& stream)
{
    // A complete map replaces every field, so on a complete stream the map of the last read
    // takes the new one without a copy of the held map.
    if (stream.IsIncremental())
        m_ioMapRead = GetIOMap();
    if (!stream.ReadObject("ioMap", m_ioMapRead) && !stream.IsIncremental())
        m_ioMapRead = DSP::CProcessorIOMap();
}

bool CVSTPluginPropertyValue::DeSerializeFrom(const Serialization::IReadDataStream& stream)
{
    return LoadFenced([&] { return ReadRecord(stream); });
}

bool CVSTPluginPropertyValue::ReadRecord(const Serialization::IReadDataStream& stream)
{
    const bool incremental = stream.IsIncremental();
    ReadIOMap(stream);
    bool mapChanged = m_ioMapRead != GetIOMap();
    if (mapChanged)
        GetWritableIOMap() = m_ioMapRead;

    bool pathRead = false;
    const std::unique_ptr<char[]> stored = ReadText(stream, "path", &pathRead);
    const char* storedPath = stored != nullptr ? stored.get() : "";
    int pluginID = incremental ? m_pluginID : 0;
    const bool idRead = stream.ReadInt32("pluginID", &pluginID);
    // A record read again names the module held: it is neither resolved nor searched for again.
    if ((pathRead || idRead) && !(pathRead && NamesHeldModule(storedPath) && pluginID == m_pluginID)) {
        std::string path = pathRead ? ResolveStoredPath(storedPath) : m_path;
        if (path != m_path || pluginID != m_pluginID) {
            Core::CCharString found(path.c_str());
            if (!System::FileExists(path.c_str()) && System::FindFileInRoots(GetPluginFolders(), found) >= 0)
                path = found.GetString();
            LoadPlugin(path.c_str(), pluginID);
            mapChanged = false;
        }
        if (pathRead) {
            m_foundFrom = storedPath;
            m_foundPath = path;
            m_foundGeneration = m_foldersGeneration;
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
    if (m_stateKey.empty() || m_stateKeyID != m_pluginID) {
        m_stateKey = MakeStateKey(m_pluginID);
        m_stateKeyID = m_pluginID;
    }
    // A state the plug-in takes only in part is no reason to lose the slot: it keeps the record,
    // and says why (GetPartialState).
    if (hasState)
        ReadState(stream, m_stateKey.c_str());
    // A plug-in that failed on the record leaves the slot, which keeps the record's state.
    if (DropFailedPlugin() && hasState)
        ReadState(stream, m_stateKey.c_str());

    bool nameRead = false;
    const std::unique_ptr<char[]> name = ReadText(stream, "pluginName", &nameRead);
    if (nameRead)
        m_name.assign(name != nullptr ? name.get() : "");
    else if (!incremental)
        m_name.clear();
    return (pathRead && stateFlagRead) || incremental;
}

} // namespace Zorvik::Audio::VSTHost
