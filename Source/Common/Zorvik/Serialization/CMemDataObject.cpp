/*
 * Keeps named values, each in a buffer owned by this object alone, behind the read and write
 * stream interfaces. Writes go through Store, which replaces the value of that name; reads go
 * through FindValue to the buffer. The object can itself be serialized as a sorted name list
 * followed by the values. DeSerializeFrom needs the list first, since it decides which held values
 * go and which names are looked up in the data. The copy constructor and CMemDataObjectWriter
 * instead replay each value in its own kind.
 */
#include "Zorvik/Serialization/CMemDataObject.h"

#include "Zorvik/Serialization/CDataBuffer.h"
#include "Zorvik/Serialization/TStdContainerDeSerializer.h"
#include "Zorvik/Serialization/TStdContainerSerializer.h"

#include <algorithm>
#include <cstring>
#include <string_view>
#include <unordered_set>

namespace Zorvik::Serialization {

namespace {

// SerializeTo and DeSerializeFrom share these names, so changing one makes streams written before
// unreadable: without the "ids" entry a stream that is not incremental fails.
constexpr const char* kIdsEntry = "ids";
constexpr const char* kDataEntry = "data";
constexpr const char* kIdPrefix = "id";

} // namespace

class CMemDataObject::CMemDataSerializer : public virtual ISerialize {
public:
    explicit CMemDataSerializer(const CMemDataObject& source) : m_source(source) {}

    bool SerializeTo(IWriteDataStream& stream) const override
    {
        bool written = true;
        for (const auto& [name, buffer] : m_source.m_values) {
            // The write stands before the && so that one failure does not keep the remaining
            // values from being written. The map's order does not matter, as the reader asks by
            // name.
            written = stream.WriteObject(name.c_str(), *buffer) && written;
        }
        return written;
    }

private:
    const CMemDataObject& m_source;
};

class CMemDataObject::CMemDataDeSerializer : public virtual IDeSerialize {
public:
    CMemDataDeSerializer(CMemDataObject& target, const std::vector<std::string>& names)
        : m_target(target), m_names(names)
    {
    }

    bool DeSerializeFrom(const IReadDataStream& stream) override
    {
        // An entry that cannot be read stores nothing: a name without a readable value would
        // travel on in every copy, and a held value stays as it was.
        for (const std::string& name : m_names) {
            CDataBuffer* held = m_target.FindValue(name.c_str());
            if (held != nullptr && stream.IsIncremental()) {
                // The held value merges with what the stream holds.
                stream.ReadObject(name.c_str(), *held);
                continue;
            }
            auto read = std::make_unique<CDataBuffer>(0, held != nullptr ? held->GetContext() : nullptr);
            if (stream.ReadObject(name.c_str(), *read))
                m_target.m_values.insert_or_assign(name, std::move(read));
        }
        return true;
    }

private:
    CMemDataObject& m_target;
    const std::vector<std::string>& m_names;
};

CMemDataObject::CMemDataObject(void* context) : m_context(context) {}

// Each value writes itself through this object's own Write methods, which create new buffers with
// m_context, so the context has to be set before the loop. The context pointer is shared, not
// cloned.
CMemDataObject::CMemDataObject(const CMemDataObject& other) : m_context(other.m_context)
{
    for (const auto& [name, buffer] : other.m_values) {
        buffer->WriteValueTo(*this, name.c_str());
    }
}

CMemDataObject::~CMemDataObject() = default;

// A const object still hands out a changeable buffer here; CMemDataDeSerializer needs that to
// merge into a held value, while GetValue passes it on as const.
CDataBuffer* CMemDataObject::FindValue(const char* name) const
{
    if (name == nullptr) {
        return nullptr;
    }
    // Measured once: the hash and the comparison then run on the known length.
    const auto found = m_values.find(std::string_view(name));
    return found != m_values.end() ? found->second.get() : nullptr;
}

bool CMemDataObject::HasValue(const char* name) const
{
    return FindValue(name) != nullptr;
}

bool CMemDataObject::RemoveValue(const char* name)
{
    if (name != nullptr) {
        const auto found = m_values.find(name);
        // The name may be the key of this very entry, as in DeSerializeFrom; it is read by find
        // and not used after the erase.
        if (found != m_values.end()) {
            m_values.erase(found);
        }
    }
    return true;
}

void CMemDataObject::RemoveAllValues()
{
    m_values.clear();
}

const CDataBuffer* CMemDataObject::GetValue(const char* name) const
{
    return FindValue(name);
}

// The pointers lead into the map's keys, so each is valid until its entry is removed; adding
// entries does not move the keys. strcmp compares byte by byte, so "B" comes before "a" and "a10"
// before "a2".
std::vector<const char*> CMemDataObject::GetSortedNames() const
{
    std::vector<const char*> names;
    names.reserve(m_values.size());
    for (const auto& entry : m_values) {
        names.push_back(entry.first.c_str());
    }
    std::sort(names.begin(), names.end(), [](const char* a, const char* b) { return std::strcmp(a, b) < 0; });
    return names;
}

bool CMemDataObject::IsIncremental() const { return false; }
void* CMemDataObject::GetContext() const { return m_context; }

// This and the other reads answer false for a name that is not held, without touching the output;
// otherwise the buffer decides.
bool CMemDataObject::ReadObject(const char* name, IDeSerialize& object) const
{
    const CDataBuffer* buffer = FindValue(name);
    return buffer != nullptr && buffer->ReadObject(object);
}

bool CMemDataObject::ReadData(const char* name, void** data, std::size_t* size) const
{
    const CDataBuffer* buffer = FindValue(name);
    return buffer != nullptr && buffer->ReadData(data, size);
}

bool CMemDataObject::ReadData(const char* name, void** data, int* size) const
{
    const CDataBuffer* buffer = FindValue(name);
    return buffer != nullptr && buffer->ReadData(data, size);
}

bool CMemDataObject::ReadString(const char* name, char** text) const
{
    const CDataBuffer* buffer = FindValue(name);
    return buffer != nullptr && buffer->ReadString(text);
}

bool CMemDataObject::ReadDouble(const char* name, double* value) const
{
    const CDataBuffer* buffer = FindValue(name);
    return buffer != nullptr && buffer->ReadDouble(value);
}

bool CMemDataObject::ReadFloat(const char* name, float* value) const
{
    const CDataBuffer* buffer = FindValue(name);
    return buffer != nullptr && buffer->ReadFloat(value);
}

bool CMemDataObject::ReadInt64(const char* name, std::int64_t* value) const
{
    const CDataBuffer* buffer = FindValue(name);
    return buffer != nullptr && buffer->ReadInt64(value);
}

bool CMemDataObject::ReadInt32(const char* name, int* value) const
{
    const CDataBuffer* buffer = FindValue(name);
    return buffer != nullptr && buffer->ReadInt32(value);
}

bool CMemDataObject::ReadBool(const char* name, bool* value) const
{
    const CDataBuffer* buffer = FindValue(name);
    return buffer != nullptr && buffer->ReadBool(value);
}

bool CMemDataObject::ReadDataTo(const char* name, void* buffer, std::size_t* size) const
{
    const CDataBuffer* value = FindValue(name);
    return value != nullptr && value->ReadDataTo(buffer, size);
}

template <typename Write> bool CMemDataObject::Store(const char* name, Write write)
{
    if (name == nullptr || *name == '\0') {
        return true;
    }
    // The old entry goes first because emplace keeps an existing one and would discard the new
    // buffer. Writing n = 1 and then n = 2 thus leaves a single entry holding 2, even if the two
    // writes differ in kind.
    RemoveValue(name);
    auto buffer = std::make_unique<CDataBuffer>(0, m_context);
    write(*buffer);
    m_values.emplace(name, std::move(buffer));
    return true;
}

bool CMemDataObject::WriteObject(const char* name, const ISerialize& object)
{
    return Store(name, [&](CDataBuffer& b) { b.WriteObject(object); });
}

bool CMemDataObject::WriteData(const char* name, const void* data, std::size_t size)
{
    return Store(name, [&](CDataBuffer& b) { b.WriteData(data, size); });
}

bool CMemDataObject::WriteString(const char* name, const char* text)
{
    return Store(name, [&](CDataBuffer& b) { b.WriteString(text); });
}

bool CMemDataObject::WriteDouble(const char* name, const double& value)
{
    return Store(name, [&](CDataBuffer& b) { b.WriteDouble(value); });
}

bool CMemDataObject::WriteFloat(const char* name, const float& value)
{
    return Store(name, [&](CDataBuffer& b) { b.WriteFloat(value); });
}

bool CMemDataObject::WriteInt64(const char* name, const std::int64_t& value)
{
    return Store(name, [&](CDataBuffer& b) { b.WriteInt64(value); });
}

bool CMemDataObject::WriteInt32(const char* name, const int& value)
{
    return Store(name, [&](CDataBuffer& b) { b.WriteInt32(value); });
}

bool CMemDataObject::WriteBool(const char* name, const bool& value)
{
    return Store(name, [&](CDataBuffer& b) { b.WriteBool(value); });
}

bool CMemDataObject::SerializeTo(IWriteDataStream& stream) const
{
    // Sorting keeps the list independent of the map's hash order. Both entries are written before
    // their results are combined, so a failed list does not suppress the data.
    const std::vector<const char*> sorted = GetSortedNames();
    const std::vector<std::string> names(sorted.begin(), sorted.end());
    const bool idsWritten = stream.WriteObject(kIdsEntry, TStdContainerSerializer<std::vector<std::string>>(names, kIdPrefix));
    const bool dataWritten = stream.WriteObject(kDataEntry, CMemDataSerializer(*this));
    return idsWritten && dataWritten;
}

// If the object holds a, b and c and a complete stream lists b and d, then a and c are removed, b
// is replaced and d is added, provided that both values can be read.
bool CMemDataObject::DeSerializeFrom(const IReadDataStream& stream)
{
    const bool incremental = stream.IsIncremental();
    const std::vector<const char*> current = GetSortedNames();
    // The list starts as the names held now: on an incremental stream an absent item keeps the
    // name at its position, and an absent list keeps them all.
    std::vector<std::string> names(current.begin(), current.end());
    TStdContainerDeSerializer<std::vector<std::string>> list(names, kIdPrefix);
    const bool listRead = stream.ReadObject(kIdsEntry, list);
    // Nothing has been changed up to here, so this failure leaves the object as it was.
    if (!listRead && !incremental) {
        return false;
    }

    std::vector<std::string> toRead;
    for (std::string& name : names) {
        if (!name.empty()) {
            toRead.push_back(std::move(name));
        }
    }

    // The set only views the strings in toRead, and the reader below refers to them too, so toRead
    // must not change from here on.
    const std::unordered_set<std::string_view> kept(toRead.begin(), toRead.end());
    for (const char* name : current) {
        if (kept.count(name) == 0) {
            // Only the entry of this name is erased, so the pointers still to come in current stay
            // valid.
            RemoveValue(name);
        }
    }

    CMemDataDeSerializer data(*this, toRead);
    stream.ReadObject(kDataEntry, data);
    return listRead;
}

bool CMemDataObjectWriter::SerializeTo(IWriteDataStream& stream) const
{
    bool written = true;
    for (const char* name : m_source.GetSortedNames()) {
        // GetValue cannot return null here, as the names come from the same object. The sorted
        // order makes the output order repeatable, and a failed value does not stop the ones after
        // it.
        written = m_source.GetValue(name)->WriteValueTo(stream, name) && written;
    }
    return written;
}

} // namespace Zorvik::Serialization
