#pragma once

#include "Zorvik/Audio/PluginHost/THostedPluginPropertyValue.h"
#include "Zorvik/Audio/VST3Host/CVST3StateData.h"
#include "Zorvik/DataModel/Objects/IDynamicPropertyValueLoader.h"

#include "pluginterfaces/base/funknown.h"

#include <memory>
#include <string>

namespace Zorvik::Audio::VST3Host {

class CVST3PluginAdapter;

// A plug-in slot holding a VST 3 plug-in: the module's path, the class ID and the last known
// name beside the common slot value. While the plug-in is not loaded (its module missing or
// refusing to load) the value waits with the plug-in's last state, which a later load or
// Relocate gives back to the plug-in. Stored paths are relative to the VST 3 folder holding
// the module, without ".vst3"; a module that moved is looked for by name in those folders.
class CVST3PluginPropertyValue : public PluginHost::THostedPluginPropertyValue<CVST3StateData> {
public:
    static constexpr char ClassGUID[] = "{F3E2022D-A285-4F68-9D9A-9BD01C3C1479}";

    CVST3PluginPropertyValue() = default;
    CVST3PluginPropertyValue(const CVST3PluginPropertyValue& other);
    ~CVST3PluginPropertyValue() override;

    // Whether a plug-in is now held. A plug-in of another ID starts from its own state; one
    // that cannot be loaded leaves the value waiting at the new path and ID.
    bool LoadPlugin(const char* path, const Steinberg::FUID& id);
    // Loads the stored ID from another path; false, and nothing changed, when it cannot.
    bool Relocate(const char* path);
    // Holds the adapter (null: none, keeping the held plug-in's state while it waits).
    void SetPlugin(CVST3PluginAdapter* adapter, const char* path, const Steinberg::FUID& id);

    const std::string& GetPath() const { return m_path; }
    const Steinberg::FUID& GetPluginID() const { return m_id; }
    bool HasSavedState() const { return GetSavedState() != nullptr; }

    // IAudioPluginPropertyValue
    const char* GetPluginName() const override;

    // IDynamicObject
    const void* GetInterface(const char* interfaceGUID) const override;
    void* GetInterface(const char* interfaceGUID) override;

    // IDynamicPropertyValue
    IDynamicPropertyValue* Clone() const override { return new CVST3PluginPropertyValue(*this); }
    bool IsSameType(const IDynamicPropertyValue& other) const override;
    const char* GetTypeGUID() const override { return ClassGUID; }

    // False when the held plug-in could not give its whole state; the rest is written all the
    // same.
    bool SerializeTo(Serialization::IWriteDataStream& stream) const override;
    // True for a slot record (its path, ID and state flag), whatever of its state the plug-in took.
    bool DeSerializeFrom(const Serialization::IReadDataStream& stream) override;

    // IPreferencesConnect: VST 3 slots use no preferences.
    void ConnectPreferences(Runtime::INamedObjectsFactory&) override {}
    void DisconnectPreferences() override {}

private:
    VSTHost::CVSTEffectFailure* FindFailure(Plugin::IAudioPlugin& plugin) const override;
    bool ReadRecord(const Serialization::IReadDataStream& stream);
    // The record's state into the plug-in held, else into the state kept.
    void ReadState(const Serialization::IReadDataStream& stream);
    // The path as stored: relative to its VST 3 folder, without extension, with "/".
    std::string GetStoredPath() const;
    // A stored path made whole again, and found by name when nothing is there.
    static std::string ResolveStoredPath(const char* stored);

    std::string m_path;
    std::string m_name;
    Steinberg::FUID m_id;
    mutable std::string m_shownName;
};

// Makes slot values from module files: the module's first audio class.
class CVST3PluginPropertyLoader : public DataModel::Objects::IDynamicPropertyValueLoader {
public:
    static constexpr char ClassGUID[] = "{5B0B1FE2-600B-465C-8475-406D0F298701}";

    DataModel::Objects::IDynamicPropertyValue*
    LoadValue(const char* path, Core::TIArgCommand<DataModel::Objects::IDynamicPropertyValue*>* receiver) override;
};

// Where a module of that file name lies in the VST 3 folders and their sub-folders, depth
// first; empty when nowhere.
std::string FindVST3Module(const char* fileName);

} // namespace Zorvik::Audio::VST3Host
