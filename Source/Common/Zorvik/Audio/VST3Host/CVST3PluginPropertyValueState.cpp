// The stored form of a VST 3 slot, and finding its module again.
#include "Zorvik/Audio/VST3Host/CVST3PluginPropertyValue.h"
#include "Zorvik/Audio/VST3Host/CVST3PluginAdapter.h"

#include "Zorvik/Audio/Plugin/IAudioPlugin.h"
#include "Zorvik/Audio/PluginHost/DefaultPluginFolders.h"
#include "Zorvik/Serialization/IReadDataStream.h"
#include "Zorvik/Serialization/IWriteDataStream.h"
#include "Zorvik/System/FileFunctions.h"
#include "Zorvik/System/PathFunctions.h"

#include <cstring>
#include <filesystem>
#include <memory>

namespace Zorvik::Audio::VST3Host {

namespace {

// A class ID has 16 bytes, written as two hexadecimal digits each.
constexpr int kIDDigits = 32;

std::string ToText(const Steinberg::FUID& id)
{
    // One place more than the digits, for the closing zero that toString writes.
    char text[kIDDigits + 1] = {};
    id.toString(text);
    return text;
}

// A text of the stream; false when absent.
bool ReadText(const Serialization::IReadDataStream& stream, const char* name, std::string& text)
{
    char* read = nullptr;
    if (!stream.ReadString(name, &read))
        return false;
    std::unique_ptr<char[]> owned(read);
    text = read != nullptr ? read : "";
    return true;
}

} // namespace

// The name is compared exactly, extension included, and the first match in the order of the
// folders wins.
std::string FindVST3Module(const char* fileName)
{
    namespace fs = std::filesystem;
    const std::string name(fileName != nullptr ? fileName : "");
    for (const std::string& folder : PluginHost::GetVST3PluginsFolders()) {
        std::error_code error;
        fs::recursive_directory_iterator entry(folder, fs::directory_options::skip_permission_denied, error);
        // An error ends the walk of this folder only; the search goes on with the next one.
        for (; !error && entry != fs::recursive_directory_iterator(); entry.increment(error)) {
            const std::string entryName = entry->path().filename().string();
            if (entryName == name)
                return entry->path().string();
            // A bundle's inside holds no other module.
            if (entryName.size() > 5 && entryName.compare(entryName.size() - 5, 5, ".vst3") == 0)
                entry.disable_recursion_pending();
        }
    }
    return {};
}

// For a module at "Sub/Echo.vst3" below a VST 3 folder the result is "Sub/Echo": the folder part
// "Sub", then the file name without its extension. ResolveStoredPath is the way back.
std::string CVST3PluginPropertyValue::GetStoredPath() const
{
    Core::CCharString path(m_path.c_str());
    for (const std::string& folder : PluginHost::GetVST3PluginsFolders()) {
        if (System::MakeRelativePath(path, folder.c_str()))
            break;
    }
    Core::CCharString stored(std::unique_ptr<char[]>(System::GetFolderPath(path.GetString())).get());
    System::AppendPathComponent(stored,
                                std::unique_ptr<char[]>(System::GetFileNameWithoutExtension(path.GetString())).get());
    System::ConvertToForwardSlashes(stored);
    return stored.GetString();
}

// Turns "Sub/Echo" into "Sub/Echo.vst3" below the first VST 3 folder that has such a file. The
// result may name a file that does not exist, which is why ReadRecord tests it and then searches
// by name.
std::string CVST3PluginPropertyValue::ResolveStoredPath(const char* stored)
{
    Core::CCharString path(stored);
    System::NormalizePath(path);
    path.Append(".");
    path.Append(PluginHost::GetVST3PluginExtension());
    if (System::IsAbsolutePath(path.GetString()))
        return path.GetString();
    // The folder that holds it, else the default one.
    for (const std::string& folder : PluginHost::GetVST3PluginsFolders()) {
        // Each folder starts from a fresh copy, since MakeAbsolutePath changes the path it is
        // given.
        Core::CCharString candidate(path);
        System::MakeAbsolutePath(candidate, folder.c_str());
        if (System::FileExists(candidate.GetString()))
            return candidate.GetString();
    }
    System::MakeAbsolutePath(path, PluginHost::FindDefaultVST3PluginsFolder().c_str());
    return path.GetString();
}

bool CVST3PluginPropertyValue::SerializeTo(Serialization::IWriteDataStream& stream) const
{
    stream.WriteObject("ioMap", GetIOMap());
    stream.WriteString("type", "vst3");
    stream.WriteString("path", GetStoredPath().c_str());
    // The ID is also part of the state's key, "plugin" followed by the 32 digits, so ReadState
    // finds the state only when m_id is the ID written here.
    const std::string id = ToText(m_id);
    stream.WriteString("pluginID", id.c_str());
    // As for VST 2 slots: a state the plug-in could not give makes the record answer false.
    const bool stateWritten = WriteState(stream, ("plugin" + id).c_str());
    stream.WriteString("pluginName", GetPluginName());
    return stateWritten;
}

bool CVST3PluginPropertyValue::DeSerializeFrom(const Serialization::IReadDataStream& stream)
{
    return LoadFenced([&] { return ReadRecord(stream); });
}

void CVST3PluginPropertyValue::ReadState(const Serialization::IReadDataStream& stream)
{
    // The key is built from m_id, so the record's ID must have been taken over before this runs.
    THostedPluginPropertyValue::ReadState(stream, ("plugin" + ToText(m_id)).c_str());
}

// The order matters: the map comes first so that a plug-in loaded here meets the new one, then
// path and ID, then the state, whose key needs the ID, and last the name, which a load may have
// changed.
bool CVST3PluginPropertyValue::ReadRecord(const Serialization::IReadDataStream& stream)
{
    const bool incremental = stream.IsIncremental();
    // Read into a copy, so that a real change can be told from a record that repeats the present
    // map. When the key is absent, an incremental stream keeps the map and a full one sets the
    // default.
    DSP::CProcessorIOMap map(GetIOMap());
    if (!stream.ReadObject("ioMap", map) && !incremental)
        map = DSP::CProcessorIOMap();
    bool mapChanged = false;
    if (!(map == GetIOMap())) {
        GetWritableIOMap() = map;
        mapChanged = true;
    }
    std::string text;
    ReadText(stream, "type", text);

    // An incremental stream starts from the present ID, a full one from an empty ID. A text of any
    // length but 32 leaves that start value, though hasID still counts the key as present.
    Steinberg::FUID id = incremental ? m_id : Steinberg::FUID();
    const bool hasID = ReadText(stream, "pluginID", text);
    if (hasID && text.size() == kIDDigits)
        id.fromString(text.c_str());
    std::string path = m_path;
    const bool hasPath = ReadText(stream, "path", text);
    if (hasPath)
        path = ResolveStoredPath(text.c_str());

    bool mapApplied = false;
    // A record naming the plug-in already set does not load it again; its state is simply read
    // into the slot below.
    if ((hasPath || hasID) && (path != m_path || id != m_id)) {
        if (!System::FileExists(path.c_str())) {
            // Searches by file name alone, "Echo.vst3" for "Sub/Echo.vst3", so a module moved to
            // another sub-folder is found. When there is none, the path stays and the slot waits
            // there.
            const std::string found =
                FindVST3Module(std::unique_ptr<char[]>(System::GetFileName(path.c_str())).get());
            if (!found.empty())
                path = found;
        }
        // The result is not needed: after a failed load the slot has the new path and ID, and the
        // state read below is kept for a later load.
        LoadPlugin(path.c_str(), id);
        mapApplied = true;
    }
    if (GetPlugin() != nullptr && mapChanged && !mapApplied && GetRequestedSetup().sampleRate > 0.0) {
        // Set up again for the new map, with the state it had.
        const std::string current = m_path;
        const Steinberg::FUID currentID = m_id;
        SetPlugin(nullptr, current.c_str(), currentID);
        LoadPlugin(current.c_str(), currentID);
    }

    // Without the flag, an incremental stream is still asked for a state, while a full one counts
    // as having none.
    bool hasState = incremental;
    const bool hasSavedState = stream.ReadBool("savedState", &hasState);
    // As for VST 2 slots: a state taken only in part keeps the slot, with why.
    if (hasState)
        ReadState(stream);
    // A plug-in that failed on the record leaves the slot, which keeps the record's state.
    if (DropFailedPlugin() && hasState)
        ReadState(stream);
    // Matters for a waiting slot; while a plug-in is held, GetPluginName shows the plug-in's own
    // name.
    if (ReadText(stream, "pluginName", text))
        m_name = text;
    else if (!incremental)
        m_name.clear();
    // Tells whether the keys were there, not whether the plug-in loaded: a full record without
    // "savedState" gives false even though its path and ID have been taken over.
    return (hasPath && hasID && hasSavedState) || incremental;
}

} // namespace Zorvik::Audio::VST3Host
