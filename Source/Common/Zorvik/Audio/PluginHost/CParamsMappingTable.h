#pragma once

#include "Zorvik/Core/TFixedArray.h"
#include "Zorvik/DataModel/Objects/IDynamicPropertyValue.h"

namespace Zorvik::Audio::PluginHost {

// Which hosted-plug-in parameter each mapping control of a skin drives: entry i belongs to the
// load action's i-th mapping control. A custom property value, so it is saved with the state and
// presets, takes part in undo and travels through the clipboard.
class CParamsMappingTable : public virtual DataModel::Objects::IDynamicPropertyValue {
public:
    static constexpr char ClassGUID[] = "{D0A22DA4-83B1-4dd4-A037-7509D066EE26}";
    // A stored count beyond this is damage, not a table: no skin has that many controls.
    static constexpr int kMaxCount = 4096;

    class PluginParamIndex : public virtual Serialization::ISerializable {
    public:
        bool IsEmpty() const { return pluginPropIndex == -1 || paramIndex == -1; }
        void Clear() { pluginPropIndex = paramIndex = -1; }
        bool operator==(const PluginParamIndex& other) const
        {
            return pluginPropIndex == other.pluginPropIndex && paramIndex == other.paramIndex;
        }

        bool SerializeTo(Serialization::IWriteDataStream& stream) const override;
        bool DeSerializeFrom(const Serialization::IReadDataStream& stream) override;

        // The slot the mapped parameter belongs to, and its index in that slot's plug-in.
        int pluginPropIndex = -1;
        int paramIndex = -1;
    };

    explicit CParamsMappingTable(int count = 0);
    CParamsMappingTable(const CParamsMappingTable& other);

    int GetCount() const { return m_entries.GetCount(); }
    // Negative counts count as 0; new entries are empty.
    void Resize(int count) { m_entries.Resize(count); }
    PluginParamIndex& operator[](int index) { return m_entries[index]; }
    const PluginParamIndex& operator[](int index) const { return m_entries[index]; }

    // IDynamicPropertyValue
    const void* GetInterface(const char* interfaceGUID) const override;
    void* GetInterface(const char* interfaceGUID) override;
    const char* GetTypeGUID() const override { return ClassGUID; }
    IDynamicPropertyValue* Clone() const override;
    bool IsSameType(const IDynamicPropertyValue& other) const override;
    bool SerializeTo(Serialization::IWriteDataStream& stream) const override;
    bool DeSerializeFrom(const Serialization::IReadDataStream& stream) override;

private:
    class CEntriesList;

    Core::TFixedArray<PluginParamIndex> m_entries;
};

} // namespace Zorvik::Audio::PluginHost
