/*
 * Holds a table of index pairs as a property value that can be cloned, compared, written and read.
 * The count is given at construction and can change when a stored table is read. Both directions
 * of serialization go through CEntriesList, a view that offers the table's own array to the
 * general list serializers.
 */
#include "Zorvik/Audio/PluginHost/CParamsMappingTable.h"

#include "Zorvik/CoreUtilities/TextFunctions.h"
#include "Zorvik/Runtime/TStaticFactory.h"
#include "Zorvik/Serialization/IReadDataStream.h"
#include "Zorvik/Serialization/IWriteDataStream.h"
#include "Zorvik/Serialization/TVectorDeSerializer.h"
#include "Zorvik/Serialization/TVectorSerializer.h"

// The explicit instantiation puts the factory's members for this class into this source, even
// though nothing else here uses them.
template struct Zorvik::Runtime::TStaticFactory<Zorvik::Audio::PluginHost::CParamsMappingTable,
                                                Zorvik::DataModel::Objects::IDynamicPropertyValue>;

namespace Zorvik::Audio::PluginHost {

namespace {

// Part of the stored form: with another name the entries of existing data would not be found.
const char* const kItemName = "m";

} // namespace

// The "map" object: the list form of the entries with item name "m". A stored count outside
// 0 to kMaxCount fails the read before anything changes.
class CParamsMappingTable::CEntriesList : public virtual Serialization::ISerializable {
public:
    // Refers to the table's array without owning it, so reading changes the table directly and the
    // list must not outlive it.
    explicit CEntriesList(Core::TFixedArray<PluginParamIndex>& entries) : m_entries(entries) {}

    int GetCount() const { return m_entries.GetCount(); }
    PluginParamIndex& operator[](int index) { return m_entries[index]; }
    const PluginParamIndex& operator[](int index) const { return m_entries[index]; }
    void Resize(int count, bool) { m_entries.Resize(count); }

    bool SerializeTo(Serialization::IWriteDataStream& stream) const override
    {
        return Serialization::TVectorSerializer<CEntriesList>(*this, kItemName).SerializeTo(stream);
    }

    bool DeSerializeFrom(const Serialization::IReadDataStream& stream) override
    {
        int count = 0;
        // Checked before the deserializer can resize the array. Counts of 0 and kMaxCount pass, -1
        // and kMaxCount + 1 are refused; a missing count is left to the deserializer.
        if (stream.ReadInt32(Serialization::GetListCountName(kItemName).c_str(), &count)
            && (count < 0 || count > kMaxCount)) {
            refused = true;
            return false;
        }
        return Serialization::TDynamicVectorDeSerializer<CEntriesList>(*this, kItemName, kMaxCount).DeSerializeFrom(stream);
    }

    // Tells a count out of range from other failed reads, which an incremental stream is forgiven.
    bool refused = false;

private:
    Core::TFixedArray<PluginParamIndex>& m_entries;
};

bool CParamsMappingTable::PluginParamIndex::SerializeTo(Serialization::IWriteDataStream& stream) const
{
    // Kept in a variable so that a failure here does not skip the second field.
    const bool written = stream.WriteInt32("pluginPropIndex", pluginPropIndex);
    return stream.WriteInt32("paramIndex", paramIndex) && written;
}

bool CParamsMappingTable::PluginParamIndex::DeSerializeFrom(const Serialization::IReadDataStream& stream)
{
    const bool read = stream.ReadInt32("pluginPropIndex", &pluginPropIndex);
    // The read stands left of the && so that it runs whatever the first one gave. An incremental
    // stream may leave out either field.
    return (stream.ReadInt32("paramIndex", &paramIndex) && read) || stream.IsIncremental();
}

CParamsMappingTable::CParamsMappingTable(int count) : m_entries(count) {}

CParamsMappingTable::CParamsMappingTable(const CParamsMappingTable& other) : m_entries(other.m_entries) {}

const void* CParamsMappingTable::GetInterface(const char* interfaceGUID) const
{
    return CoreUtilities::StrEqual(interfaceGUID, ClassGUID) ? this : nullptr;
}

void* CParamsMappingTable::GetInterface(const char* interfaceGUID)
{
    return CoreUtilities::StrEqual(interfaceGUID, ClassGUID) ? this : nullptr;
}

DataModel::Objects::IDynamicPropertyValue* CParamsMappingTable::Clone() const
{
    return new CParamsMappingTable(*this);
}

bool CParamsMappingTable::IsSameType(const IDynamicPropertyValue& other) const
{
    // The cast relies on GetInterface answering for ClassGUID alone.
    const auto* table = static_cast<const CParamsMappingTable*>(other.GetInterface(ClassGUID));
    // More than the class counts: tables of 8 and 16 entries differ, and so do two of 8 that
    // differ in a single entry.
    if (table == nullptr || table->GetCount() != GetCount())
        return false;
    for (int i = 0; i < GetCount(); ++i) {
        if (!(table->m_entries[i] == m_entries[i]))
            return false;
    }
    return true;
}

bool CParamsMappingTable::SerializeTo(Serialization::IWriteDataStream& stream) const
{
    // The view takes a non-const array because reading needs one; writing goes through its const
    // methods and changes nothing.
    stream.WriteObject("map", CEntriesList(const_cast<Core::TFixedArray<PluginParamIndex>&>(m_entries)));
    return true;
}

bool CParamsMappingTable::DeSerializeFrom(const Serialization::IReadDataStream& stream)
{
    CEntriesList list(m_entries);
    const bool read = stream.ReadObject("map", list);
    // An incremental stream without "map" succeeds, but a refused count fails even there.
    return !list.refused && (read || stream.IsIncremental());
}

} // namespace Zorvik::Audio::PluginHost
