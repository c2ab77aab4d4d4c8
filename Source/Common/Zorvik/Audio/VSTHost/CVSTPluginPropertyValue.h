#pragma once

#include "Zorvik/Audio/PluginHost/THostedPluginPropertyValue.h"
#include "Zorvik/Audio/VSTHost/CVSTStateData.h"
#include "Zorvik/Core/IRefCountItem.h"
#include "Zorvik/DataModel/Objects/CaptureInterfaces.h"
#include "Zorvik/System/CCriticalSection.h"
#include "Zorvik/System/RootPaths.h"

#include <memory>
#include <string>

namespace Zorvik::Audio::VSTHost {

// The value of a plug-in slot holding a VST 2 plug-in: the module's path and the plug-in's ID
// beside the common part. While the module cannot be loaded the slot keeps the plug-in's state
// and writes it out again unchanged; the state reaches the plug-in once the module is found,
// in the plug-in folders or through `Relocate`.
class CVSTPluginPropertyValue : public PluginHost::THostedPluginPropertyValue<CVSTStateData> {
public:
    static constexpr char ClassGUID[] = "{37B3E375-2258-4189-8507-350088B68F4C}";

    CVSTPluginPropertyValue() = default;
    // Shares the plug-in and the preferences; copies the saved state.
    CVSTPluginPropertyValue(const CVSTPluginPropertyValue& other);
    ~CVSTPluginPropertyValue() override;

    const void* GetInterface(const char* interfaceGUID) const override;
    void* GetInterface(const char* interfaceGUID) override;
    const char* GetTypeGUID() const override { return ClassGUID; }
    DataModel::Objects::IDynamicPropertyValue* Clone() const override;
    bool IsSameType(const DataModel::Objects::IDynamicPropertyValue& other) const override;
    const char* GetPluginName() const override;

    // The first of the folder preferences found; a second connection keeps the first.
    void ConnectPreferences(Runtime::INamedObjectsFactory& preferences) override;
    void DisconnectPreferences() override;
    // The folders of the preference, else the default VST 2 folder; made again whenever the
    // preference's text has changed since the last call.
    const System::CRootPathList& GetPluginFolders() const;

    // Loads the module's plug-in (the ID picks a shell's sub-plug-in) in place of the one held;
    // true when a plug-in is held afterwards. Only a regular file ending in ".so" is loaded.
    bool LoadPlugin(const char* path, int pluginID);
    // Takes the module at the path for the slot's plug-in when it holds the same plug-in;
    // otherwise the slot stays as it was.
    bool Relocate(const char* path);

    const std::string& GetModulePath() const { return m_path; }
    int GetPluginID() const { return m_pluginID; }

    // The slot record: map, type, path relative to its plug-in folder, ID, state, name. False
    // when the held plug-in could not give its whole state; the rest is written all the same.
    bool SerializeTo(Serialization::IWriteDataStream& stream) const override;
    // True for a slot record (its path and state flag), whatever of its state the plug-in took.
    bool DeSerializeFrom(const Serialization::IReadDataStream& stream) override;

private:
    using PreferenceRef = Core::IRefCountItem<DataModel::Objects::IConstCaptureString*>;

    VSTHost::CVSTEffectFailure* FindFailure(Plugin::IAudioPlugin& plugin) const override;

    // Holds the plug-in (null: none) with the path and ID; see the source for the state.
    void Attach(Plugin::IAudioPlugin* plugin, const char* path, int pluginID);
    // Makes the folders again when their source changed; each making counts one generation.
    void UpdatePluginFolders() const;
    // The record's path resolved in the plug-in folders.
    std::string ResolveStoredPath(const char* stored) const;
    // True when the record's path is the one the held plug-in's module was last found from.
    bool NamesHeldModule(const char* stored);
    std::string MakeStoredPath() const;
    // Reads the record's map into m_ioMapRead, merged into the map held on an incremental stream.
    void ReadIOMap(const Serialization::IReadDataStream& stream);
    bool ReadRecord(const Serialization::IReadDataStream& stream);

    std::string m_path;
    std::string m_name;
    int m_pluginID = 0;
    PreferenceRef* m_preferences = nullptr;
    mutable System::CRootPathList m_folders;
    // What m_folders was made from: the preference's text, or the default folder.
    mutable std::string m_foldersSource;
    mutable bool m_foldersFromPreferences = false;
    mutable unsigned m_foldersGeneration = 0;
    // A record read again names the module held: the path text it was found from, where, and
    // in which generation of the folders.
    std::string m_foundFrom;
    std::string m_foundPath;
    unsigned m_foundGeneration = 0;
    // The record's state key ("plugin" and the ID) for m_stateKeyID, and the last map read.
    std::string m_stateKey;
    int m_stateKeyID = 0;
    DSP::CProcessorIOMap m_ioMapRead;
    mutable System::CCriticalSection m_lock;
    mutable std::string m_shownName;
};

} // namespace Zorvik::Audio::VSTHost
