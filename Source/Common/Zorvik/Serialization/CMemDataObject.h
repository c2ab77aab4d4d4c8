#pragma once

#include "Zorvik/CoreUtilities/HashCString.h"
#include "Zorvik/Serialization/IReadWriteDataStream.h"
#include "Zorvik/Serialization/ISerializable.h"

#include <cstddef>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace Zorvik::Serialization {

class CDataBuffer;

// A data stream kept in memory: named CDataBuffer values, read with their exact kinds.
// Its own serialized form is "ids" (the sorted names as a list) and "data" (each value in the
// buffer's serialized form under its name).
class CMemDataObject : public virtual IReadWriteDataStream, public virtual ISerializable {
public:
    explicit CMemDataObject(void* context = nullptr);
    // A deep copy: nested objects are copied value by value.
    CMemDataObject(const CMemDataObject& other);
    CMemDataObject& operator=(const CMemDataObject&) = delete;
    ~CMemDataObject() override;

    bool HasValue(const char* name) const;
    bool RemoveValue(const char* name);
    void RemoveAllValues();

    std::size_t GetCount() const { return m_values.size(); }
    // The value of a name, or null; it stays owned by this object.
    const CDataBuffer* GetValue(const char* name) const;
    // The names in ascending byte order.
    std::vector<const char*> GetSortedNames() const;

    // IReadDataStream
    bool IsIncremental() const override;
    bool ReadObject(const char* name, IDeSerialize& object) const override;
    bool ReadData(const char* name, void** data, std::size_t* size) const override;
    bool ReadData(const char* name, void** data, int* size) const override;
    bool ReadString(const char* name, char** text) const override;
    bool ReadDouble(const char* name, double* value) const override;
    bool ReadFloat(const char* name, float* value) const override;
    bool ReadInt64(const char* name, std::int64_t* value) const override;
    bool ReadInt32(const char* name, int* value) const override;
    bool ReadBool(const char* name, bool* value) const override;
    bool ReadDataTo(const char* name, void* buffer, std::size_t* size) const override;
    void* GetContext() const override;

    // IWriteDataStream: a null or empty name stores nothing and still answers true.
    bool WriteObject(const char* name, const ISerialize& object) override;
    bool WriteData(const char* name, const void* data, std::size_t size) override;
    bool WriteString(const char* name, const char* text) override;
    bool WriteDouble(const char* name, const double& value) override;
    bool WriteFloat(const char* name, const float& value) override;
    bool WriteInt64(const char* name, const std::int64_t& value) override;
    bool WriteInt32(const char* name, const int& value) override;
    bool WriteBool(const char* name, const bool& value) override;

    bool SerializeTo(IWriteDataStream& stream) const override;
    bool DeSerializeFrom(const IReadDataStream& stream) override;

private:
    // Write and read the "data" entry.
    class CMemDataSerializer;
    class CMemDataDeSerializer;

    using ValueMap = std::unordered_map<std::string, std::unique_ptr<CDataBuffer>, CoreUtilities::TextKeyHash, std::equal_to<>>;

    CDataBuffer* FindValue(const char* name) const;
    template <typename Write> bool Store(const char* name, Write write);

    ValueMap m_values;
    void* m_context = nullptr;

};

// Writes every value of a memory data object into a stream in the value's own kind
// (CDataBuffer::WriteValueTo), not in the memory data object's serialized form.
class CMemDataObjectWriter : public virtual ISerialize {
public:
    explicit CMemDataObjectWriter(const CMemDataObject& source) : m_source(source) {}
    bool SerializeTo(IWriteDataStream& stream) const override;

private:
    const CMemDataObject& m_source;
};

} // namespace Zorvik::Serialization
